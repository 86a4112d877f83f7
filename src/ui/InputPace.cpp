#include "ui/InputPace.h"

#include <limits>

#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"

namespace Game {

namespace {
// In front of the popups' input shield, which swallows touches at -1000.
constexpr int kPriority = -2000;

constexpr double kNever = -std::numeric_limits<double>::infinity();
double gLatest = kNever, gBefore = kNever;

// The dispatcher the listeners were given to (it keeps them).
engine::EventDispatcher* gDispatcher = nullptr;
}  // namespace

void InputPace::noteInput(double now) {
    gBefore = gLatest;
    gLatest = now;
}

// A millisecond of slack: a pause of exactly kPauseSeconds is a pause.
bool InputPace::isHurried() { return gLatest - gBefore < kPauseSeconds - 0.001; }

void InputPace::reset() { gLatest = gBefore = kNever; }

void InputPace::install() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (gDispatcher == dispatcher) return;
    gDispatcher = dispatcher;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) {
        noteInput(engine::Clock::now());
        return false;  // only looking
    };
    dispatcher->addEventListenerWithFixedPriority(touches, kPriority);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) noteInput(engine::Clock::now());
    };
    dispatcher->addEventListenerWithFixedPriority(keys, kPriority);
}

}  // namespace Game
