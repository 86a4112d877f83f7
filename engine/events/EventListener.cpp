/*
 * Builds the three listener kinds through engine::create; a new listener receives nothing until it
 * is added to a dispatcher.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return engine::create<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return engine::create<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    return engine::create<EventListenerCustom>(name, std::move(callback));
}

// An empty callback is accepted: the dispatcher passes over the listener until onEvent is set.
bool EventListenerCustom::init(const std::string& name,
                               std::function<void(EventCustom*)> callback) {
    _name = name;
    onEvent = std::move(callback);
    return true;
}

}  // namespace engine
