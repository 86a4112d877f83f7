// One animated property over time: key frames with times in increasing order and,
// from each key to the next, a curve. Applying a timeline at a time sets its
// property from the keys around that time; before the first key it leaves the
// property alone, after the last it holds the last key's value.
#pragma once

#include <vector>

#include "engine/skeleton/AnimationEvent.h"
#include "engine/skeleton/Curve.h"

namespace engine {

class Skeleton;

class Timeline {
public:
    virtual ~Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    int getFrameCount() const { return int(_times.size()); }
    float getFrameTime(int frame) const { return _times[size_t(frame)]; }
    float getDuration() const { return _times.empty() ? 0 : _times.back(); }

    // Poses `skeleton` at `time`. `lastTime` (at most `time`) is the time of the
    // previous apply, below 0 on the first; event timelines append the events
    // keyed in (lastTime, time] to `events` (which may be null).
    virtual void apply(Skeleton& skeleton, float lastTime, float time,
                       std::vector<AnimationEvent>* events) const = 0;

protected:
    explicit Timeline(int frameCount) : _times(size_t(frameCount)), _curves(size_t(frameCount)) {}
    void setFrameTime(int frame, float time, const Curve& curve) {
        _times[size_t(frame)] = time;
        _curves[size_t(frame)] = curve;
    }
    // The last frame whose time is at or before `time`; -1 before the first frame.
    int frameAt(float time) const;
    // How far `time` lies from `frame` to the next frame, after that frame's curve:
    // 0 at `frame`, 1 at the next one. `frame` is not the last frame.
    float percentAfter(int frame, float time) const;

private:
    std::vector<float> _times;
    std::vector<Curve> _curves;
};

}  // namespace engine
