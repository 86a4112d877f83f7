// Easing wrappers: they run an inner action with its progress reshaped.
// End points are kept exactly: progress 0 stays 0 and 1 stays 1.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// A subclass only has to supply ease(); timing comes from ActionInterval, with the inner action's
// duration taken over at init.
class ActionEase : public ActionInterval {
public:
    // The inner action must not be null, as its duration is read at once.
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // update() calls this only for progress strictly between 0 and 1, so a curve need not hit the
    // end points itself.
    virtual float ease(float t) const = 0;
    // Retained by the wrapper, and started and stopped along with it.
    RefPtr<ActionInterval> _inner;
};

// t^rate
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;

private:
    float _rate = 2;
};

// t^(1/rate), the inverse of EaseIn at the same rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;

private:
    float _rate = 2;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

// The In curve at half height up to progress 0.5, then the Out curve for the upper half.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

}  // namespace engine
