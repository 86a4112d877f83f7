// Listeners the dispatcher calls. Sections:
//   EventListener               common state: enabled, owner node or fixed priority
//   EventListenerTouchOneByOne  one touch at a time: claim in began, optionally swallow
//   EventListenerKeyboard       key pressed / released
//   EventListenerCustom         custom events by name
//   EventCustom, KeyCode
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;
class Event;

enum class KeyCode {
    KEY_NONE = 0,
    KEY_BACK,  // the device back key; Escape and Backspace on the desktop
    KEY_ESCAPE,
    KEY_ENTER,
    KEY_SPACE,
    KEY_OTHER,
};

class Event {
public:
    virtual ~Event() = default;
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called, if it has one.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData = nullptr)
        : _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _name;
    void* _userData;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Set by the dispatcher.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;   // weak: the node removes its listeners when deleted
    int _fixedPriority = 0;  // 0 means scene-graph priority
    unsigned long _order = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    // Answer true to claim the touch: only then do moved/ended/cancelled arrive.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    bool _swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name,
                                       std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _name; }
    std::function<void(EventCustom*)> onEvent;

    bool init(const std::string& name, std::function<void(EventCustom*)> callback);

private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    std::string _name;
};

}  // namespace engine
