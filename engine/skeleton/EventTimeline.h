// Events fired at key times: applying reports every key in (lastTime, time].
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class EventTimeline : public Timeline {
public:
    explicit EventTimeline(int frameCount);

    void setFrame(int frame, AnimationEvent event);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
