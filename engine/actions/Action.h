// The base of every action. An action runs on one target node, stepped by the
// action manager once per frame with the frame's time.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts on `target` (again after a restart).
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` in 0..1.
    virtual void update(float t);
    // Seconds from now in which the action changes nothing (it waits out a delay);
    // 0 while it animates.
    virtual float getIdleTime() const { return 0; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;  // weak: the manager keeps the pair alive
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    float _duration = 0;
};

}  // namespace engine
