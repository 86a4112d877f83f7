/*
 * Drives another interval action with its progress bent by a curve. Start and stop go to both the
 * wrapper and the inner action. Each update runs through ease() and on to the inner action's
 * update, so the inner action's own step and elapsed time play no part. Each subclass supplies one
 * curve.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
    _inner = inner;
    return ActionInterval::init(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Progress is clamped to 0..1 and the two ends bypass ease(), because the exponential curves miss
// them: EaseExponentialIn gives 2^-10, about 0.001, at 0.
void ActionEase::update(float t) {
    if (t <= 0) t = 0;
    if (t >= 1) t = 1;
    _inner->update(t == 0 || t == 1 ? t : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return engine::create<EaseIn>(inner, rate);
}
bool EaseIn::init(ActionInterval* inner, float rate) {
    _rate = rate;
    return ActionEase::init(inner);
}
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return engine::create<EaseOut>(inner, rate);
}
bool EaseOut::init(ActionInterval* inner, float rate) {
    _rate = rate;
    return ActionEase::init(inner);
}
// With rate 2, progress 0.25 becomes 0.5: fast at first, slower later.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) {
    return engine::create<EaseExponentialIn>(inner);
}
float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10.0f * (t - 1.0f)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return engine::create<EaseExponentialOut>(inner);
}
float EaseExponentialOut::ease(float t) const { return 1.0f - std::pow(2.0f, -10.0f * t); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) {
    return engine::create<EaseExponentialInOut>(inner);
}
// Each half of the time gets its own curve. 0.25 doubles to 0.5 and gives 0.5 * 2^-5, about 0.016;
// 0.5 doubles to 1, takes the second branch and gives 0.5, so the halves meet.
float EaseExponentialInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

}  // namespace engine
