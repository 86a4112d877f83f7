// Events fired at key times: applying reports every key in (lastTime, time].
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class EventTimeline : public Timeline {
public:
    explicit EventTimeline(int frameCount);

    void setFrame(int frame, Event event);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<Event>* events) const override;

private:
    std::vector<Event> _events;
};

}  // namespace engine
