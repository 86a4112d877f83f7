// The engine custom-event listeners one wrapper registered; all are removed again
// when the wrapper goes. Each listener is retained here, so that one the dispatcher
// dropped meanwhile (a director reset) is still safe to ask about.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace zq {

class EventListeners {
public:
    EventListeners() = default;
    EventListeners(const EventListeners&) = delete;
    EventListeners& operator=(const EventListeners&) = delete;
    ~EventListeners() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (auto* listener : _listeners) {
            if (dispatcher->hasListener(listener)) dispatcher->removeEventListener(listener);
            listener->release();
        }
    }

    void add(const std::string& event, std::function<void(engine::EventCustom*)> callback) {
        auto* listener =
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                event, std::move(callback));
        listener->retain();
        _listeners.push_back(listener);
    }

private:
    std::vector<engine::EventListenerCustom*> _listeners;
};

}  // namespace zq
