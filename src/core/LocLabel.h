// Game::LocLabel: a system-font label bound to a string key. It shows the key's
// text in the current language and shows it again whenever the language changes
// (it observes the settings store from construction to destruction).
#pragma once

#include <string>

#include "core/SettingsManagerObserver.h"
#include "engine/text/Label.h"

namespace Game {

class LocLabel : public engine::Label, public SettingsManagerObserver {
public:
    // Autoreleased; the font name comes from the texture registry
    // (SystemFontNames::Default).
    static LocLabel* createWithSystemFont(std::string key, const std::string& fontName,
                                          float fontSize);
    ~LocLabel() override;

    std::string getDescription() const override { return "LocLabel"; }

    void setKey(std::string key);
    const std::string& getKey() const { return _key; }

    void onLanguageChanged(LanguageType language) override;

    using engine::Label::init;
    bool init(std::string key, const std::string& fontName, float fontSize);

protected:
    LocLabel();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    std::string _key;
};

}  // namespace Game
