#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

std::vector<FiniteTimeAction*> retainedList(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

void releaseList(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}
}  // namespace

// --- ActionInterval

void ActionInterval::initWithDuration(float duration) { _duration = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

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
    auto* sequence = new Sequence();
    sequence->_actions = retainedList(actions);
    float start = 0;
    for (FiniteTimeAction* a : sequence->_actions) {
        sequence->_starts.push_back(start);
        start += a->getDuration();
    }
    sequence->initWithDuration(start);
    return autoreleased(sequence);
}

Sequence::~Sequence() { releaseList(_actions); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    _started = false;
}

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
        if (duration > 0 && now + kEpsilon < start + duration) {
            action->update((now - start) / duration);
            break;
        }
        action->update(1);
        if (!_target) break;  // the child's work stopped this sequence
        action->stop();
        _started = false;
        ++_next;
    }
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* spawn = new Spawn();
    spawn->_actions = retainedList(actions);
    float longest = 0;
    for (FiniteTimeAction* a : spawn->_actions) longest = std::max(longest, a->getDuration());
    spawn->initWithDuration(longest);
    return autoreleased(spawn);
}

Spawn::~Spawn() { releaseList(_actions); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        float local = action->getDuration() > 0 ? std::min(1.0f, now / action->getDuration()) : 1.0f;
        action->update(local);
        if (local >= 1.0f - kEpsilon && _target) {
            action->stop();
            _finished[i] = true;
        }
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    repeat->_inner = action;
    action->retain();
    repeat->_times = std::max(1u, times);
    repeat->initWithDuration(action->getDuration() * repeat->_times);
    return autoreleased(repeat);
}

Repeat::~Repeat() { _inner->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_completed < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    float now = t * _duration;
    float each = _inner->getDuration();
    Node* target = _target;
    while (_completed < _times && _target && (each <= 0 || now + kEpsilon >= (_completed + 1) * each)) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        ++_completed;
        if (_completed < _times) _inner->startWithTarget(target);
    }
    if (_completed < _times && each > 0) _inner->update((now - _completed * each) / each);
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    action->retain();
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() { _inner->release(); }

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
    if (overflow > 0 && _inner->getDuration() > 0) _inner->step(overflow);
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

// --- RotateBy

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = make<RotateBy>(duration);
    action->_delta = deltaAngle;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = make<MoveBy>(duration);
    action->_delta = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_start + _delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = make<MoveTo>(duration);
    action->_end = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - _start;
}

// --- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = make<ScaleTo>(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

// --- FadeTo, FadeIn, FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = make<FadeTo>(duration);
    action->_to = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(uint8_t(std::lround(_from + (_to - _from) * t)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = make<FadeIn>(duration);
    action->_to = 255;
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = make<FadeOut>(duration);
    action->_to = 0;
    return action;
}

// --- TintTo

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* action = make<TintTo>(duration);
    action->_to = {r, g, b};
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    _target->setColor({mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)});
}

// --- Animate

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->_animation = animation;
    animation->retain();
    action->initWithDuration(animation->getDuration());
    return autoreleased(action);
}

Animate::~Animate() {
    _animation->release();
    if (_originalFrame) _originalFrame->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* sprite = dynamic_cast<Sprite*>(target)) assignRetained(_originalFrame, sprite->getSpriteFrame());
}

void Animate::stop() {
    if (_animation->getRestoreOriginalFrame() && _originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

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
