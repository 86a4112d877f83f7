// Actions that take time. Sections:
//   ActionInterval           the base: elapsed time -> progress 0..1
//   Sequence, Spawn          composition (in turn, together)
//   Repeat, RepeatForever    repetition
//   DelayTime                a pause
//   RotateBy MoveTo MoveBy ScaleTo FadeIn FadeOut FadeTo TintTo   node properties
//   Animate                  sprite-frame animation
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Base for actions driven by a clock. Subclasses normally override update and leave the
// timekeeping to step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return _elapsed; }
    // A negative duration is taken as 0.
    bool init(float duration);

protected:
    // Seconds since the last start; it may run past _duration, and RepeatForever uses that excess.
    float _elapsed = 0;
};

// Runs its children one after another. Just one child is under way at a time, tracked by _next and
// _started together.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Until the next child starts, or the delay that runs now ends.
    float getIdleTime() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // Start time of each child in seconds from the beginning, index for index with _actions.
    std::vector<float> _starts;
    size_t _next = 0;       // first action not yet finished
    bool _started = false;  // whether _actions[_next] has been started
};

// Starts all its children together and lasts as long as the longest. It does not override
// getIdleTime, so it reports 0 even while its children only wait.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // One flag per child, reset at each start; a set flag means the child has been stopped and
    // gets no more updates.
    std::vector<bool> _finished;
};

// Runs one action a fixed number of times, restarting the same object for each round.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> _inner;
    // _completed counts finished rounds; while it is below _times, a running repeat has its inner
    // action started.
    unsigned _times = 1, _completed = 0;
};

// Has no end of its own: it runs until it is stopped from outside or its inner action's work stops
// it.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    RefPtr<ActionInterval> _inner;
};

// Changes nothing on the node; it only takes up time, which getIdleTime reports as the part still
// to wait.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    float getIdleTime() const override { return _duration - _elapsed; }
};

// Turns the node by an angle relative to its rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0, _start = 0;
};

// Moves the node by an offset. MoveTo builds on it, hence the protected fields.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start;
};

// Moves to a fixed position by turning it into an offset at the start. On a restart from the end
// position the offset is zero.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    // Kept apart from _delta, which is worked out anew from it at each start.
    Vec2 _end;
};

// Scales each axis on its own from its value at the start to the given end value.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _endX = 1, _endY = 1, _startX = 1, _startY = 1;
};

// Fades from the opacity found at the start to a given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255;
    // A float, so that the blend in update keeps its fraction until it is rounded.
    float _from = 255;
};

// A FadeTo with the end fixed at 255; its init takes only the duration and hides the one in
// FadeTo.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);
};

// A FadeTo with the end fixed at 0. It changes opacity only and does not hide or remove the node.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);
};

// Blends the node's colour channel by channel and leaves its opacity alone.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to, _from;
};

// Shows an animation's frames on a Sprite. On other kinds of node the time passes and no frame is
// set.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> _animation;
    // The frame shown when the action started, put back by stop if the animation asks for it.
    RefPtr<SpriteFrame> _originalFrame;
};

}  // namespace engine
