/*
 * Turns frame time into progress and applies that progress to nodes. The inherited step adds dt to
 * _elapsed and passes a fraction from 0 to 1 to update, where each kind of action does its work.
 * Sequence, Spawn and Repeat hand their children fractions through update and do not step them, so
 * a child's own _elapsed stays at 0 there; RepeatForever instead steps its inner action.
 * startWithTarget has to come before update, because it resets the progress and reads the start
 * values from the node. A null _target is taken as the sign that the action has been stopped,
 * perhaps by its own child's work.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// Slack for float rounding: in seconds where times are compared, and as a fraction of progress in
// Spawn::update.
constexpr float kEpsilon = 1e-5f;

// Keeps the order and holds each action through a RefPtr, so the composites can use their children
// without null checks.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.emplace_back(a);
    return kept;
}
}  // namespace

// --- ActionInterval

bool ActionInterval::init(float duration) {
    _duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

// An action of zero length is done from the start, which also keeps step from dividing by zero.
bool ActionInterval::isDone() const { return _elapsed + kEpsilon >= _duration; }

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // Frame times do not add up exactly; an action within a hair of its end ends there.
    update(isDone() ? 1.0f : _elapsed / _duration);
}

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return engine::create<Sequence>(actions);
}

// Lays the children end to end: durations of 1, 0 and 2 seconds give the starts 0, 1 and 1 and a
// total of 3. An empty list gives a sequence of zero length.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = withoutNulls(actions);
    float start = 0;
    for (FiniteTimeAction* a : _actions) {
        _starts.push_back(start);
        start += a->getDuration();
    }
    return ActionInterval::init(start);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    _started = false;
}

// Stops just the child under way: those before _next were stopped as they finished, and those
// after it have not started.
void Sequence::stop() {
    if (_started && _next < _actions.size()) _actions[_next]->stop();
    _started = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t * _duration;
    Node* target = _target;
    // Every child whose time has come runs in order; several may finish in one frame.
    while (_next < _actions.size() && _target) {
        FiniteTimeAction* action = _actions[_next];
        float start = _starts[_next], duration = action->getDuration();
        if (!_started) {
            if (now + kEpsilon < start) break;
            action->startWithTarget(target);
            _started = true;
        }
        // An instant child has no fraction to compute, so it goes straight to the finishing call
        // below, as does a timed child whose end has come.
        if (duration > 0 && now + kEpsilon < start + duration) {
            action->update((now - start) / duration);
            break;
        }
        // The child must reach its exact end state before the next one starts, since that one may
        // read its start values from the node.
        action->update(1);
        if (!_target) break;  // the child's work stopped this sequence
        action->stop();
        _started = false;
        ++_next;
    }
}

// Measures with the sequence's own clock, because a child driven through update keeps _elapsed at
// 0. A first child DelayTime of 2 seconds with 0.5 elapsed leaves 1.5. Children of other types,
// nested sequences included, count as busy and give 0.
float Sequence::getIdleTime() const {
    if (_next >= _actions.size()) return 0;
    const FiniteTimeAction* action = _actions[_next];
    float start = _starts[_next];
    if (!_started) return start - _elapsed;
    return dynamic_cast<const DelayTime*>(action) ? start + action->getDuration() - _elapsed : 0;
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return engine::create<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

// The longest child sets the length; shorter ones finish early and are then left alone.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = withoutNulls(actions);
    float longest = 0;
    for (FiniteTimeAction* a : _actions) longest = std::max(longest, a->getDuration());
    return ActionInterval::init(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

// Children that finished were already stopped in update, so they are passed over here.
void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

// Each child gets its own fraction of the shared time. At 2 seconds, a 1 second child is capped at
// 1 and finishes, while a 4 second child gets 0.5.
void Spawn::update(float t) {
    float now = t * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        float local =
            action->getDuration() > 0 ? std::min(1.0f, now / action->getDuration()) : 1.0f;
        action->update(local);
        // If the child's work stopped this spawn, stop has already dealt with the child, and the
        // _target test prevents a second stop.
        if (local >= 1.0f - kEpsilon && _target) {
            action->stop();
            _finished[i] = true;
        }
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return engine::create<Repeat>(action, times);
}

// The action must not be null, as its duration is read here. A count of 0 is taken as 1.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    _inner = action;
    _times = std::max(1u, times);
    return ActionInterval::init(action->getDuration() * _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

// The inner action is under way as long as rounds remain; after the last one it has already been
// stopped.
void Repeat::stop() {
    if (_completed < _times) _inner->stop();
    ActionInterval::stop();
}

// Finishes each round whose end has passed, then applies the rest to the current one. With 3
// rounds of 2 seconds and t = 0.75, now is 4.5: two rounds complete and the third gets (4.5 - 4) /
// 2 = 0.25. Rounds of zero length all run in the first update.
void Repeat::update(float t) {
    float now = t * _duration;
    float each = _inner->getDuration();
    Node* target = _target;
    while (_completed < _times && _target &&
           (each <= 0 || now + kEpsilon >= (_completed + 1) * each)) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        ++_completed;
        // Starting again lets the inner action read the node afresh, so a repeated MoveBy goes on
        // from where the last round ended.
        if (_completed < _times) _inner->startWithTarget(target);
    }
    if (_completed < _times && each > 0) _inner->update((now - _completed * each) / each);
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return engine::create<RepeatForever>(action);
}

// _duration is left at 0, so a Sequence or Spawn would count this action as instant.
bool RepeatForever::init(ActionInterval* action) {
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = _target;
    _inner->step(dt);
    if (!_target || !_inner->isDone()) return;
    // Carry the time beyond the end into the next round so that loops keep pace.
    float overflow = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(target);
    // At most one restart happens per call; a longer overflow stays in the inner _elapsed and is
    // worked off in later frames. An inner action of zero length runs once per frame.
    if (overflow > 0 && _inner->getDuration() > 0) _inner->step(overflow);
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) { return engine::create<DelayTime>(duration); }

// --- RotateBy

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return engine::create<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle) {
    _delta = deltaAngle;
    return ActionInterval::init(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// Computed from the start value each time, not added to the current one, so rounding does not
// build up over the frames.
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return engine::create<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::init(duration);
}

// The offset applies to wherever the node is at this moment, not where it was when the action was
// created.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_start + _delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return engine::create<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return ActionInterval::init(duration);
}

// The offset can only be worked out now that the start is known: from (10, 0) to (30, 20) it is
// (20, 20). MoveBy::update then does the moving.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - _start;
}

// --- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::init(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target)
        _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

// --- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return engine::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return ActionInterval::init(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

// Rounds to the nearest step: from 255 to 0 at t = 0.5 gives 127.5, which becomes 128.
void FadeTo::update(float t) {
    if (_target) _target->setOpacity(uint8_t(std::lround(_from + (_to - _from) * t)));
}

FadeIn* FadeIn::create(float duration) { return engine::create<FadeIn>(duration); }
// Fades from the node's current opacity, not from 0, so a node that is already opaque shows no
// change.
bool FadeIn::init(float duration) { return FadeTo::init(duration, 255); }

FadeOut* FadeOut::create(float duration) { return engine::create<FadeOut>(duration); }
bool FadeOut::init(float duration) { return FadeTo::init(duration, 0); }

// --- TintTo

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return engine::create<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    _to = {r, g, b};
    return ActionInterval::init(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // The bytes are widened to int before the subtraction, so a falling channel works too: 200 to
    // 100 at t = 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    _target->setColor({mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)});
}

// --- Animate

Animate* Animate::create(Animation* animation) { return engine::create<Animate>(animation); }

// The animation must not be null; its duration is read here, once.
bool Animate::init(Animation* animation) {
    _animation = animation;
    return ActionInterval::init(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* sprite = dynamic_cast<Sprite*>(target)) _originalFrame = sprite->getSpriteFrame();
}

// Putting the frame back needs _target, so it comes before the base stop.
void Animate::stop() {
    if (_animation->getRestoreOriginalFrame() && _originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

// Gives each frame an equal share of the time over all loops. With 4 frames and 2 loops there are
// 8 slots: t = 0.7 falls in slot 5, which is frame 1. At t = 1 the slot is capped at 7, so the
// last frame stays instead of wrapping to the first.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned loops = _animation->getLoops();
    size_t total = frames.size() * loops;
    size_t index = std::min(total - 1, size_t(t * total)) % frames.size();
    sprite->setSpriteFrame(frames[index]);
}

}  // namespace engine
