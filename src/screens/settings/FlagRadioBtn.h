// FlagRadioBtn: one row of the language popup: radio mark, flag and the language's
// localised name on the left half (the only part that answers a tap), and on the
// right the Download button of the language's voice pack or the "Installed" label.
//
// The row observes the download manager from construction to destruction: when a
// download ends it shows "Installed" if its pack is now in, and an active Download
// button again if its own download ended without the pack. A download of its pack
// that failed for good also puts a short red line under the name (tagged
// kFailureTag), which stays until the parent presses Download again.
#pragma once

#include <functional>

#include "core/LanguageType.h"
#include "core/TextureNames.h"
#include "downloads/DownloadManagerObserver.h"
#include "engine/base/Create.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace Game {
class LocLabel;
}

class FlagRadioBtn : public engine::Widget, public Game::DownloadManagerObserver {
public:
    using Callback = std::function<void(FlagRadioBtn*)>;

    static constexpr int kStatusTag = 9269;
    static constexpr int kFailureTag = 9270;
    static constexpr const char* kFailureKey = "Download failed. Try again.";
    static constexpr float kFailureFontSize = 18;
    static constexpr float kRowWidth = 550;
    static constexpr float kRowHeightFactor = 1.2f;
    static constexpr float kGap = 10;
    static constexpr float kFontSize = 30;
    static constexpr float kStatusHeightFactor = 0.9f;
    static constexpr uint8_t kDimmedOpacity = 150;
    // Long names and status texts shrink down to this size to fit their places.
    static constexpr float kMinFontSize = 12;

    // Autoreleased.
    static FlagRadioBtn* create(LanguageType language, Callback callback);

    // The language's name key and flag ("" and value 0 for one not offered).
    static const char* labelKey(LanguageType language);
    static Game::TextureNames flagTexture(LanguageType language);

    ~FlagRadioBtn() override;
    bool init(LanguageType language, Callback callback);
    std::string getDescription() const override { return "FlagRadioBtn"; }

    LanguageType getLanguage() const { return _language; }
    void setChecked();
    void setUnchecked();
    bool isChecked() const { return _checked; }

    // Put the status element (tagged kStatusTag) in place of the other one.
    void addDownloadBtn();
    void addInstalledLabel();

    // Shows or takes away the failure line.
    void setFailureShown(bool shown);
    bool isFailureShown() const;

    void onDownloadingFinished() override;
    void onDownloadingFailed(LanguageType language) override;

    engine::Button* getTouchArea() const { return _touchArea; }
    Game::LocLabel* getLabel() const { return _label; }

protected:
    FlagRadioBtn();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Widget::init;  // kept out of reach: made only through the init above
    bool isPackBeingFetched() const;
    // Width of the status element at the right end of the row.
    float statusWidth() const;

    LanguageType _language = LanguageType::ENGLISH;
    Callback _callback;
    engine::Sprite* _radio = nullptr;      // child
    Game::LocLabel* _label = nullptr;      // child
    engine::Button* _touchArea = nullptr;  // child
    bool _checked = false;
};
