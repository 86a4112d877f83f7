/*
 * Builds a modal box from the toast's panel and label, grows it in over a darkening shade, and
 * shrinks it out again when the close button is tapped. The opening action carries a tag so that a
 * resize can find it and cut it short. Once closing has begun, a resize only centres the panel
 * again, and the box removes itself when the shade has faded.
 */
#include "ui/WarningMessageBox.h"

#include "core/Localized.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/IconButton.h"
#include "ui/Toast.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {

constexpr float kAnimationTime = 0.2f;
constexpr uint8_t kShadeOpacity = 200;
constexpr float kSmallScale = 0.5f;
constexpr float kFullScale = 1.1f;
constexpr float kCloseButtonScale = 0.9f;
constexpr int kZOrder = 1;
constexpr int kOpeningTag = 0x6f70;

}  // namespace

int WarningMessageBox::liveMessageBoxCount = 0;

WarningMessageBox* WarningMessageBox::create(const std::string& key, bool hideCloseButton) {
    return createWithString(zq::localized::shared()->getLocString(key.c_str()), hideCloseButton);
}

WarningMessageBox* WarningMessageBox::createWithString(const std::string& text,
                                                       bool hideCloseButton) {
    return engine::create<WarningMessageBox>(text, hideCloseButton);
}

bool WarningMessageBox::init(const std::string& text, bool hideCloseButton) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    float g = ViewSettings::getGuiScale();
    runAction(engine::FadeTo::create(kAnimationTime, kShadeOpacity));

    _panel = Toast::createPanel();
    // Starts at half the GUI scale and grows to 1.1 times it; the position already comes from
    // createPanel.
    _panel->setScale(g * kSmallScale);
    _panel->setOpacity(0);
    addChild(_panel);
    engine::Action* opening = engine::EaseExponentialOut::create(
        engine::Spawn::create({engine::ScaleTo::create(kAnimationTime, g * kFullScale),
                               engine::FadeIn::create(kAnimationTime)}));
    opening->setTag(kOpeningTag);
    _panel->runAction(opening);

    _closeButton =
        IconButton::create(IconButtonType::Close, [this](IconButton*, bool) { close(); });
    _closeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The panel's top-right corner in its own units. With a centred anchor the button straddles
    // that corner, and its 0.9 is multiplied by the panel's 1.1, so it opens to 0.99 g.
    _closeButton->setPosition(Toast::kPanelWidth, Toast::kPanelHeight);
    _closeButton->setScale(kCloseButtonScale);
    // The button is made even when hidden, so getCloseButton has a button to return after init.
    _closeButton->setVisible(!hideCloseButton);
    _panel->addChild(_closeButton);

    _label = Toast::addMessageLabel(_panel, text);

    // Counted at the end, so a box whose init failed early is not included.
    ++liveMessageBoxCount;
    setLocalZOrder(kZOrder);
    return true;
}

void WarningMessageBox::onEnter() {
    ModalLayer::onEnter();
    // Adding a node sets its z-order (0 unless the caller gives one), so the box's
    // own order is applied once it is on stage; an order the caller chose stays.
    if (!_entered && getLocalZOrder() == 0) setLocalZOrder(kZOrder);
    _entered = true;
}

void WarningMessageBox::layOutForWindow() {
    ModalLayer::layOutForWindow();
    engine::Size window = engine::Director::getInstance()->getWinSize();
    _panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    // The closing action owns the panel's scale from here on; setting the full scale would
    // interfere with the shrinking.
    if (_closing) return;
    // The opening action aims at the scale of the old window. It is stopped, and the opacity it
    // had not finished raising is set to full.
    if (_panel->getActionByTag(kOpeningTag)) {
        _panel->stopActionByTag(kOpeningTag);
        _panel->setOpacity(255);
    }
    _panel->setScale(ViewSettings::getGuiScale() * kFullScale);
}

void WarningMessageBox::close() {
    // Counted once, however often the button is tapped while the box fades.
    if (_closing) return;
    _closing = true;
    --liveMessageBoxCount;
    // Runs after the count has dropped, so the callback sees it without this box. It must not
    // destroy the box, whose panel is used right after.
    if (auto onClose = std::move(_onClose)) onClose();
    float g = ViewSettings::getGuiScale();
    _panel->runAction(engine::EaseExponentialIn::create(
        engine::Spawn::create({engine::ScaleTo::create(kAnimationTime, g * kSmallScale),
                               engine::FadeOut::create(kAnimationTime)})));
    // Takes the same 0.2 s as the panel's shrinking, so the removal comes as both end.
    runAction(engine::Sequence::create(
        {engine::FadeOut::create(kAnimationTime), engine::RemoveSelf::create()}));
}

}  // namespace Game
