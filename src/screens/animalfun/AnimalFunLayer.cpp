/*
 * Runs the shared life of an Animal Fun screen: building, pop-in, focus, idle prompts and
 * departure. A subclass calls initScreen() first, adds its own content to the background, then
 * calls popIn() and onFocusGained(). Both the close button and the back key go to leave(), which
 * silences the screen and passes to handOver(). The _focused flag keeps registration and removal
 * paired, and _leaving lets a single departure through.
 */
#include "screens/animalfun/AnimalFunLayer.h"

#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "platform/Ads.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/Spinwheel.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
// Marks the delayed first prompt so that handOver() can stop it before it speaks.
constexpr int kFirstPromptTag = 0x7a1f;
}  // namespace

AnimalFunLayer::~AnimalFunLayer() {
    // A screen destroyed without leaving (its scene replaced from outside) must not
    // stay registered with the dispatcher, which outlives it.
    if (!_focused) return;
    // Repeats the removals of onFocusLost() instead of calling it: a virtual call from a
    // destructor would not reach a subclass's override, and the banner is left as it is.
    IdleActionDispatcher::shared()->removeListener(this);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto& listener : _focusListeners) dispatcher->removeEventListener(listener.get());
}

bool AnimalFunLayer::initScreen() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    float g = ViewSettings::getGuiScale();

    _background = TextureManager::shared()->createSprite(TextureNames::AnimalFunBgElephant);
    _background->setScale(g);
    // Starts invisible for the pop-in. Cascading opacity makes the close button and whatever a
    // subclass adds follow the background's opacity.
    _background->setOpacity(0);
    _background->setCascadeOpacityEnabled(true);
    addChild(_background);
    ScreenLayout::coverWindow(_background);

    _closeButton =
        IconButton::create(IconButtonType::Close, [this](IconButton*, bool) { leave(); });
    _closeButton->setScale(IconButton::scaleMultiplier());
    _background->addChild(_closeButton);
    ScreenLayout::anchorToWindow(_closeButton, engine::Vec2(1, 1), kCloseMargin);
    return true;
}

void AnimalFunLayer::layOutForWindow() {
    ScreenLayout::coverWindow(_background);
    PopupLayer::layOutForWindow();
    if (!getPanel()) _background->setScale(ViewSettings::getGuiScale());
    // Comes last because the button is a child of the background, so its place in the window
    // depends on the scale and position set above.
    ScreenLayout::anchorToWindow(_closeButton, engine::Vec2(1, 1), kCloseMargin);
}

void AnimalFunLayer::popIn() {
    initPopup(_background, nullptr);
    auto* prompt = engine::Sequence::create({
        engine::DelayTime::create(kFirstPromptDelay),
        engine::CallFunc::create([this] { playIdleSoundSequence(); }),
    });
    prompt->setTag(kFirstPromptTag);
    runAction(prompt);
}

void AnimalFunLayer::addFocusListener(engine::EventListener* listener, engine::Node* target) {
    // Keeps a reference of its own, because onFocusLost() and the destructor need the listener
    // again to remove it.
    _focusListeners.emplace_back(listener);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, target);
}

void AnimalFunLayer::onFocusGained() {
    // A second call would register the back key and the idle listener twice.
    if (_focused) return;
    _focused = true;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) leave();
    };
    addFocusListener(keys, this);
    // Calls into the subclass, so the nodes its listeners attach to must exist before focus is
    // gained.
    addFocusListeners();
    IdleActionDispatcher::shared()->addListener(this, kIdleLimit);
}

void AnimalFunLayer::onFocusLost() {
    if (_focused) {
        _focused = false;
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (auto& listener : _focusListeners) dispatcher->removeEventListener(listener.get());
        _focusListeners.clear();
        IdleActionDispatcher::shared()->removeListener(this);
    }
    // Outside the test, so the banner is hidden even when the screen had no focus.
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

void AnimalFunLayer::onIdle(IdleActionDispatcher*) { playIdleSoundSequence(); }

void AnimalFunLayer::leave() {
    // Tested here as well as in handOver(), so that a press during the hand-over does not cut off
    // the sounds.
    if (_leaving) return;
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    handOver([this] { return nextScene(); });
}

void AnimalFunLayer::handOver(std::function<engine::Scene*()> build) {
    if (_leaving) return;
    _leaving = true;
    // A screen on its way out says nothing more.
    stopActionByTag(kFirstPromptTag);
    // Removes the back key and the idle prompts before the wait begins, so neither can act while
    // the spinner shows.
    onFocusLost();
    addChild(Spinwheel::create());
    // The next scene is built only when the delay is over, not at the press: the spinner is added
    // at once, build() runs at 0.3 s, and the 0.5 s fade follows.
    runActionWithDelay(engine::CallFunc::create([build = std::move(build)] {
                           if (engine::Scene* next = build())
                               engine::Director::getInstance()->replaceScene(
                                   engine::TransitionFade::create(kFade, next));
                       }),
                       kHandOver);
}

}  // namespace Game
