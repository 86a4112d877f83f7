#include "ui/PopupLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
// In front of every scene-graph listener and of the fixed ones the game adds.
constexpr int kShieldPriority = -1000;
// The panel's opening animation, stopped when the window changes under it.
constexpr int kOpeningTag = 0x6f70;
}  // namespace

PopupLayer::~PopupLayer() { setInputShield(false); }

// A popup taken off the stage without close() (its scene replaced, its parent
// removed) must not leave the shield swallowing every touch.
void PopupLayer::onExit() {
    setInputShield(false);
    ModalLayer::onExit();
}

bool PopupLayer::initPopup(engine::Node* panel, std::function<void()> onClose) {
    if (!initWithColor(engine::Color4B(_dimmed.r, _dimmed.g, _dimmed.b, 0))) return false;
    _onClose = std::move(onClose);
    _panel = panel;
    float g = getPanelScale();
    _opening = true;
    setInputShield(true);

    runAction(engine::Sequence::create({
        engine::FadeTo::create(kOpenTime, _dimmed.a),
        engine::CallFunc::create([this] {
            _opening = false;
            if (!_closing) setInputShield(false);
        }),
    }));
    if (_panel) {
        _panel->setCascadeOpacityEnabled(true);
        _panel->setScale(g * kClosedPanelScale);
        _panel->setOpacity(0);
        engine::Action* opening = engine::EaseExponentialOut::create(engine::Spawn::create({
            engine::ScaleTo::create(kOpenTime, g),
            engine::FadeIn::create(kOpenTime),
        }));
        opening->setTag(kOpeningTag);
        _panel->runAction(opening);
    }
    return true;
}

void PopupLayer::layOutForWindow() {
    ModalLayer::layOutForWindow();
    if (!_panel || _closing) return;
    if (_panel->getActionByTag(kOpeningTag)) {
        // It would open to the scale of the window it was opened in.
        _panel->stopActionByTag(kOpeningTag);
        _panel->setOpacity(255);
    }
    _panel->setScale(getPanelScale());
}

void PopupLayer::openAtOnce() {
    stopAllActions();
    setOpacity(kDimmedOpacity);
    if (_panel) {
        _panel->stopAllActions();
        _panel->setScale(getPanelScale());
        _panel->setOpacity(255);
    }
    _opening = false;
    if (!_closing) setInputShield(false);
}

void PopupLayer::close() {
    if (_closing) return;
    _closing = true;
    _opening = false;
    setInputShield(true);
    if (_onClose) {
        // Moved out first: whatever the callback does, it runs once.
        std::function<void()> onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
    onClosing();
    float g = getPanelScale();
    if (_panel) {
        _panel->stopAllActions();
        _panel->runAction(engine::EaseExponentialIn::create(engine::Spawn::create({
            engine::ScaleTo::create(kCloseTime, g * kClosedPanelScale),
            engine::FadeOut::create(kCloseTime),
        })));
    }
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::FadeOut::create(kCloseTime), engine::RemoveSelf::create()}));
}

float PopupLayer::getPanelScale() const {
    return _panelScale > 0 ? _panelScale : ViewSettings::getGuiScale();
}

void PopupLayer::setInputShield(bool on) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!on) {
        if (_shield) dispatcher->removeEventListener(_shield.get());
        _shield.reset();
        return;
    }
    // One listener at a time: closing during the opening keeps the shield already registered.
    if (_shield) return;
    _shield = engine::EventListenerTouchOneByOne::create();
    _shield->setSwallowTouches(true);
    _shield->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithFixedPriority(_shield.get(), kShieldPriority);
}

}  // namespace Game
