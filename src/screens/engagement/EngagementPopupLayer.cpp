/*
 * Sets up a popup around one picture, keeps that picture centred, and sends its ways of being
 * dismissed through a single check. A subclass calls initEngagement() from its own init before
 * anything else here, because layOutForWindow() uses the background created there without a null
 * test. The back key and the buttons from createDismissButton() both call dismiss(), which asks
 * mayDismiss() and then acts on the mode stored at the start.
 */
#include "screens/engagement/EngagementPopupLayer.h"

#include "core/LocLabel.h"
#include "core/TextureManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/IconButton.h"
#include "ui/InputPace.h"

namespace Game {

namespace {
// Long translations shrink down to this size before they are cut.
constexpr float kMinFontSize = 12;
}  // namespace

bool EngagementPopupLayer::initEngagement(bool exitMode, const engine::Color4B& fill,
                                          TextureNames background) {
    _exitMode = exitMode;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    _background = TextureManager::shared()->createSprite(background);
    _background->setPosition(win.width / 2, win.height / 2);
    setDimmedColour(fill);
    if (!initPopup(_background, nullptr)) return false;
    addChild(_background);

    auto* keys = engine::EventListenerKeyboard::create();
    // The handler holds a plain pointer to this layer, so it must not outlive it; onExit() removes
    // it.
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) dismiss();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void EngagementPopupLayer::layOutForWindow() {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    _background->setPosition(win.width / 2, win.height / 2);
    PopupLayer::layOutForWindow();
}

bool EngagementPopupLayer::mayDismiss() const {
    // The pace of input counts only in exit mode: a hurried tap is refused there, while the same
    // tap still closes an ordinary popup.
    return !isClosing() && (!_exitMode || !InputPace::isHurried());
}

void EngagementPopupLayer::dismiss() {
    if (!mayDismiss()) return;
    if (_exitMode)
        engine::Director::getInstance()->end();
    else
        close();
}

void EngagementPopupLayer::onExit() {
    _eventDispatcher->removeEventListenersForTarget(this);
    PopupLayer::onExit();
}

engine::Color4B EngagementPopupLayer::ratingFill(bool exitMode) {
    // An alpha of 200 out of 255 is about 78% opaque, so the screen below still shows through.
    return exitMode ? engine::Color4B(234, 190, 143, 255) : engine::Color4B(0, 0, 0, 200);
}

IconButton* EngagementPopupLayer::createDismissButton(IconButtonType kind) {
    // Whether the popup may go is decided at the click, not when the button is made.
    return IconButton::create(kind, [this](IconButton*, bool) { dismiss(); });
}

engine::Label* EngagementPopupLayer::createFittedLabel(const std::string& key, float size,
                                                       const engine::Size& box, int lines) {
    const std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    auto* label = LocLabel::createWithSystemFont(key, font, size);
    label->setDimensions(box.width, box.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setFitToBox(kMinFontSize, lines);
    return label;
}

}  // namespace Game
