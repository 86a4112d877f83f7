// A slot's setup: the bone it follows and the attachment it shows in the setup
// pose. Slots are listed in setup draw order (first drawn first).
#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace engine {

struct SlotData {
    std::string name;
    int bone = 0;                // index of the bone
    std::string attachmentName;  // empty: shows nothing in the setup pose
    Color4F color;
};

}  // namespace engine
