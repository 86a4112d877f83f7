// The setup pose of one bone, as read from a skeleton file. Rotation is in degrees,
// counter-clockwise; positions are in the parent bone's space.
#pragma once

#include <string>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone (always listed earlier), -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

}  // namespace engine
