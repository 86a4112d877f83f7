// Game::placeInCorner: the one way a screen puts a control (a close or settings
// button) in a corner of the window. `corner` is both the corner and the anchor the
// node takes: (1, 1) top right, (0, 1) top left, (1, 0) bottom right, (0, 0) bottom
// left. The node keeps `margin` design pixels, times the GUI scale, from both edges.
#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace Game {

constexpr float kCornerMargin = 10;

void placeInCorner(engine::Node* node, const engine::Vec2& corner, float margin = kCornerMargin);

}  // namespace Game
