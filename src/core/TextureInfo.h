// One entry of the texture registry: the image file (relative to the asset search
// paths) and the rectangle of the image to show, in the image's pixels. The zero
// rectangle stands for the whole image while its size is not yet known.
#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace Game {

struct TextureInfo {
    std::string fileName;
    engine::Rect rect;
};

}  // namespace Game
