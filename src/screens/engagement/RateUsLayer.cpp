/*
 * Lays out a small rating popup on the background that initEngagement provides, then wires its two
 * ways of answering. init runs from top to bottom: base set-up, close button, title, and the two
 * picture buttons, which one lambda builds. Control then waits in the listeners, where OK passes
 * through ParentalGate and Later goes straight to dismiss().
 */
#include "screens/engagement/RateUsLayer.h"

#include <moxalo/BuildSettings.h>

#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "platform/Helper.h"
#include "ui/IconButton.h"
#include "ui/ParentalGate.h"

namespace Game {

namespace {
const engine::Color4B kTitleColour(24, 186, 77, 255);
const engine::Vec2 kClosePosition(702, 439);
constexpr float kTitleY = 300, kButtonsY = 102;
constexpr float kFontSize = 40;
// The title keeps clear of the close button; button texts keep off the edges.
constexpr float kTitleWidth = 560, kTitleHeight = 110, kButtonInset = 16;
}  // namespace

RateUsLayer* RateUsLayer::create(bool exitMode) { return engine::create<RateUsLayer>(exitMode); }

bool RateUsLayer::init(bool exitMode) {
    // The base has to succeed first: getBackground() is read right after it, and everything below
    // is placed in and added to that background.
    if (!initEngagement(exitMode, ratingFill(exitMode), TextureNames::RateUsBg)) return false;
    engine::Sprite* background = getBackground();
    auto textures = TextureManager::shared();
    const float width = background->w();

    IconButton* close = createDismissButton(IconButtonType::Close);
    close->setScale(IconButton::scaleMultiplier());
    close->setPosition(kClosePosition);
    background->addChild(close);

    engine::Label* title =
        createFittedLabel("Rate our app", kFontSize, engine::Size(kTitleWidth, kTitleHeight), 2);
    title->setPosition(width * 0.5f, kTitleY);
    title->setTextColor(kTitleColour);
    background->addChild(title);

    auto addButton = [&](TextureNames image, const char* key, float x) {
        auto* button = engine::Button::create(textures->getTextureFileName(image));
        button->setPressedActionEnabled(true);
        button->setPosition(x, kButtonsY);
        // The text gets the picture's width less 16 at each side, so a button 200 wide leaves 168,
        // on one line.
        engine::Label* label = createFittedLabel(
            key, kFontSize, engine::Size(button->w() - 2 * kButtonInset, button->h()), 1);
        label->setPosition(button->w() / 2, button->h() / 2);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        button->addChild(label);
        background->addChild(button);
        return button;
    };
    _ok = addButton(TextureNames::RateUsOkBtnBg, "OK", width * 0.3f);
    ParentalGate::guard(_ok, [] {
        // The flag is set before the link is opened, so it does not depend on the game coming back
        // to the front.
        SettingsManager::shared()->setRated();
        zq::Helper::shared()->openUrl(moxalo::settings::kStorePageUrl);
    });
    _later = addButton(TextureNames::RateUsLaterBtnBg, "Later", width * 0.7f);
    _later->addClickEventListener([this](engine::Ref*) { dismiss(); });
    return true;
}

}  // namespace Game
