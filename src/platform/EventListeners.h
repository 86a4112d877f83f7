// The engine custom-event listeners one wrapper registered; all are removed again
// when the wrapper goes. Each listener is kept alive here, so that one the dispatcher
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
        for (engine::EventListenerCustom* listener : _listeners)
            if (dispatcher->hasListener(listener)) dispatcher->removeEventListener(listener);
    }

    void add(const std::string& event, std::function<void(engine::EventCustom*)> callback) {
        _listeners.emplace_back(
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                event, std::move(callback)));
    }

private:
    std::vector<engine::RefPtr<engine::EventListenerCustom>> _listeners;
};

}  // namespace zq
