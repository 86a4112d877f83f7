// Game::SettingsButton: one labelled button of the settings screen, its picture
// with the type's localised label hanging just below it. The click runs the
// callback; only the Languages button zooms while pressed.
#pragma once

#include <functional>

#include "core/TextureNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Button.h"
#include "screens/settings/SettingsButtonType.h"

namespace Game {

class LocLabel;

class SettingsButton : public engine::Button {
public:
    static constexpr float kLabelFontSize = 25;
    static constexpr float kLabelGap = 5;
    static constexpr float kLabelWidthFactor = 1.2f;
    // The label may reach this far into the gap between two buttons of a row,
    // so that long words stay readable before they shrink.
    static constexpr float kLabelExtraWidth = 50;
    // Long translations shrink to fit two lines of this height in all.
    static constexpr float kLabelHeight = 50;
    static constexpr float kLabelMinFontSize = 12;

    // Autoreleased.
    static SettingsButton* create(SettingsButtonType type, std::function<void()> callback);

    // The type's label key ("" for a value without one) and picture (value 0 then).
    static const char* labelKey(SettingsButtonType type);
    static TextureNames texture(SettingsButtonType type);

    bool init(SettingsButtonType type, std::function<void()> callback);
    std::string getDescription() const override { return "SettingsButton"; }

    SettingsButtonType getType() const { return _type; }
    LocLabel* getLabel() const { return _label; }

protected:
    SettingsButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    SettingsButtonType _type = SettingsButtonType::Languages;
    LocLabel* _label = nullptr;  // child; null for a value without a label
};

}  // namespace Game
