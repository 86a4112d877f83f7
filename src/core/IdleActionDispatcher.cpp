/*
 * Keeps an idle clock for each registered listener and steps them all from one scheduler callback.
 * The beginning and the end of a touch reset every clock, while update() advances them and calls
 * onIdle for those past their limit. The scheduler is also given getIdleTime(), which tells it how
 * long nothing will be due. Listeners are held as raw pointers, so they must be removed before
 * they are destroyed.
 */
#include "core/IdleActionDispatcher.h"

#include <algorithm>

#include "engine/base/ServiceRegistry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace Game {

IdleActionDispatcher* IdleActionDispatcher::shared() {
    return engine::ServiceRegistry::obtain<IdleActionDispatcher>([] {
               // The registry keeps the dispatcher's own reference; tearing it down
               // stops its update and touch listener before letting go.
               IdleActionDispatcher* made = engine::create<IdleActionDispatcher>();
               // Paired with the release() in the deleter below.
               made->retain();
               return std::shared_ptr<IdleActionDispatcher>(made, [](IdleActionDispatcher* d) {
                   auto* director = engine::Director::getInstance();
                   // The scheduled callbacks and the touch handlers capture the raw pointer, so
                   // both must be gone before the release that may destroy the object.
                   director->getScheduler()->unscheduleUpdate(d);
                   director->getEventDispatcher()->removeEventListener(d->_touchListener);
                   d->release();
               });
           })
        .get();
}

void IdleActionDispatcher::releaseShared() {
    engine::ServiceRegistry::release<IdleActionDispatcher>();
}

IdleActionDispatcher::IdleActionDispatcher() = default;

IdleActionDispatcher::~IdleActionDispatcher() = default;

bool IdleActionDispatcher::init() {
    auto* director = engine::Director::getInstance();
    director->getScheduler()->scheduleUpdate(
        this, 0, [this](float dt) { update(dt); }, [this] { return getIdleTime(); });
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);
    // Claiming the touch only asks for its end; nothing is swallowed.
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        onUserInteraction();
        return true;
    };
    _touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onUserInteraction(); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener,
                                                                      kTouchPriority);
    return true;
}

void IdleActionDispatcher::addListener(IdleActionListener* listener, float limit) {
    if (!listener) return;
    // A new State object, not a reset of the old one: update() compares pointers to notice that a
    // listener was registered again during the frame.
    auto state = std::make_shared<State>();
    state->limit = limit;
    _listeners[listener] = state;
}

void IdleActionDispatcher::removeListener(IdleActionListener* listener) {
    _listeners.erase(listener);
}

void IdleActionDispatcher::setIdleLimit(IdleActionListener* listener, float limit) {
    auto it = _listeners.find(listener);
    if (it != _listeners.end()) it->second->limit = limit;
}

void IdleActionDispatcher::setListenerPaused(IdleActionListener* listener, bool paused) {
    auto it = _listeners.find(listener);
    if (it != _listeners.end()) it->second->paused = paused;
}

void IdleActionDispatcher::onUserInteraction() {
    for (auto& [listener, state] : _listeners) state->elapsed = 0;
}

float IdleActionDispatcher::getIdleTime() const {
    float idle = engine::Scheduler::kForever;
    // With limit 10 and elapsed 7 a listener contributes 3 seconds; an overdue one contributes 0,
    // not a negative time. With no unpaused listener the result stays kForever.
    for (const auto& [listener, state] : _listeners)
        if (!state->paused) idle = std::min(idle, std::max(0.0f, state->limit - state->elapsed));
    return idle;
}

void IdleActionDispatcher::update(float dt) {
    // Listeners added by an onIdle are counted from the next frame; those removed
    // (or registered afresh) by one are not called in this frame.
    auto snapshot = _listeners;
    engine::RefPtr<IdleActionDispatcher> keepAlive(
        this);  // an onIdle may release the shared instance
    for (auto& [listener, state] : snapshot) {
        // The clock runs while paused too, so a listener resumed past its limit is called on the
        // next update unless a touch comes first.
        state->elapsed += dt;
        // The limit must be exceeded, not just reached. The state is shared with the map, so a
        // pause set by an earlier onIdle already counts here.
        if (state->elapsed <= state->limit || state->paused) continue;
        auto current = _listeners.find(listener);
        if (current == _listeners.end() || current->second != state) continue;
        listener->onIdle(this);
        // The snapshot still owns the state, so this holds even if onIdle removed the listener.
        state->elapsed = 0;
    }
}

}  // namespace Game
