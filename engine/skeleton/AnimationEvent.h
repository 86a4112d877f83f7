// One event as fired by an animation: the event's values, possibly overridden by
// the key that fired it.
#pragma once

#include <string>

#include "engine/skeleton/EventData.h"

namespace engine {

struct AnimationEvent {
    const EventData* data = nullptr;  // owned by the skeleton data
    float time = 0;                   // key time within the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace engine
