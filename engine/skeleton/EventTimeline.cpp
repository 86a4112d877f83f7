#include "engine/skeleton/EventTimeline.h"

namespace engine {

EventTimeline::EventTimeline(int frameCount) : Timeline(frameCount), _events(size_t(frameCount)) {}

void EventTimeline::setFrame(int frame, AnimationEvent event) {
    setFrameTime(frame, event.time, Curve::stepped());
    _events[size_t(frame)] = std::move(event);
}

void EventTimeline::apply(Skeleton&, float lastTime, float time,
                          std::vector<AnimationEvent>* events) const {
    if (!events) return;
    // frameAt gives the last key at or before lastTime: those fired last time.
    for (int frame = frameAt(lastTime) + 1; frame < getFrameCount(); ++frame) {
        if (getFrameTime(frame) > time) break;
        events->push_back(_events[size_t(frame)]);
    }
}

}  // namespace engine
