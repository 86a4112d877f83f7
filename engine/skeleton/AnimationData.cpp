/*
 * Feeds one animation time to a list of timelines, in the order addTimeline received them, so a
 * later timeline can see or overwrite what an earlier one set. Looping time is folded into a
 * single pass before applyTimelines gets it, with two rounds when a pass boundary is crossed.
 */
#include "engine/skeleton/AnimationData.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationData::addTimeline(std::unique_ptr<Timeline> timeline) {
    _duration = std::max(_duration, timeline->getDuration());
    _timelines.push_back(std::move(timeline));
}

void AnimationData::apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                          std::vector<AnimationEvent>* events) const {
    if (loop && _duration > 0) {
        if (lastTime >= 0 && std::floor(time / _duration) > std::floor(lastTime / _duration)) {
            // The loop wrapped: first finish the pass that ended (for its events),
            // then start the new one from its beginning.
            applyTimelines(skeleton, std::fmod(lastTime, _duration), _duration, events);
            // Below 0, so that an event keyed at exactly 0 fires again. With a duration of 2,
            // going from 1.9 to 2.1 applies 1.9 to 2, then -1 to 0.1.
            lastTime = -1;
        } else if (lastTime >= 0) {
            lastTime = std::fmod(lastTime, _duration);
        }
        time = std::fmod(time, _duration);
    } else {
        time = std::min(time, _duration);
        lastTime = std::min(lastTime, _duration);
    }
    applyTimelines(skeleton, lastTime, time, events);
}

void AnimationData::applyTimelines(Skeleton& skeleton, float lastTime, float time,
                                   std::vector<AnimationEvent>* events) const {
    for (const std::unique_ptr<Timeline>& timeline : _timelines)
        timeline->apply(skeleton, lastTime, time, events);
}

}  // namespace engine
