// The 1600 x 800 design reference and the GUI scale every screen multiplies by.
// The reference is never applied to the view: scenes work in window pixels.
#pragma once

#include "engine/math/Geometry.h"

namespace Game {

class ViewSettings {
public:
    static engine::Size getDesignResolution();
    // Window height / 800, from the director's current window size.
    static float getGuiScale();
};

}  // namespace Game
