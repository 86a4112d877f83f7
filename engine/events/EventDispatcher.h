// Delivers touches, keys and custom events to listeners.
//
// Order: listeners with a negative fixed priority (lower first), then listeners
// tied to nodes (the front-most node first, as drawn), then positive fixed
// priorities. Node listeners take part only while their node is on the running
// scene and not paused. Listeners added during a dispatch join after it;
// listeners removed during a dispatch are not called again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Node;
class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that value marks node listeners).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    bool hasListener(const EventListener* listener) const;
    size_t getListenerCount() const;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchTouchEvent(TouchPhase phase, Touch* touch);
    void dispatchKeyboardEvent(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    void dispatchEvent(EventCustom* event);

private:
    void add(EventListener* listener);
    // Registered listeners of a type in dispatch order.
    std::vector<EventListener*> ordered(EventListener::Type type);
    bool isLive(const EventListener* listener) const;
    void beginDispatch();
    void endDispatch();

    std::vector<RefPtr<EventListener>> _listeners;
    std::vector<RefPtr<EventListener>> _pending;                // added during a dispatch
    std::map<int, std::vector<RefPtr<EventListener>>> _claims;  // touch id -> claimants
    unsigned long _nextOrder = 0;
    int _dispatching = 0;
    bool _enabled = true;
};

}  // namespace engine
