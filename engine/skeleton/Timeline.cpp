/*
 * Finds the key frame for a time and the curved progress to the next.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>

namespace engine {

// With keys at 0, 1 and 2, time 1 gives frame 1.
int Timeline::frameAt(float time) const {
    auto after = std::upper_bound(_times.begin(), _times.end(), time);
    return int(after - _times.begin()) - 1;
}

float Timeline::percentAfter(int frame, float time) const {
    float start = _times[size_t(frame)], span = _times[size_t(frame) + 1] - start;
    float percent = span > 0 ? std::clamp((time - start) / span, 0.0f, 1.0f) : 1.0f;
    return _curves[size_t(frame)].apply(percent);
}

}  // namespace engine
