// A named set of timelines played together. Its duration is the time of its last
// key over all timelines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

class AnimationData {
public:
    explicit AnimationData(std::string name) : _name(std::move(name)) {}
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return _timelines; }
    void addTimeline(std::unique_ptr<Timeline> timeline);

    // Poses `skeleton` at `time` seconds into the animation. With `loop` the time
    // wraps at the duration; without, it stops there. `lastTime` is the time of
    // the previous apply (below 0 on the first); events keyed after it and up to
    // `time` are appended to `events` (which may be null).
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop,
               std::vector<AnimationEvent>* events) const;

private:
    void applyTimelines(Skeleton& skeleton, float lastTime, float time,
                        std::vector<AnimationEvent>* events) const;

    std::string _name;
    float _duration = 0;
    std::vector<std::unique_ptr<Timeline>> _timelines;
};

}  // namespace engine
