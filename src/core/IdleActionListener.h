// A screen that wants to be told when nobody has touched the screen for its own
// idle limit. Registered with IdleActionDispatcher::addListener.
#pragma once

namespace Game {

class IdleActionDispatcher;

class IdleActionListener {
public:
    virtual ~IdleActionListener() = default;
    virtual void onIdle(IdleActionDispatcher* dispatcher) { (void)dispatcher; }
};

}  // namespace Game
