// Game::loopReach: the room an animal needs while it loops an animation, so that a
// screen can keep every pose of it inside the window. The animation is played once
// through on a skeleton of its own, sampled every tenth of a second (at most ten
// seconds of it), so a skeleton on screen is left as it is.
#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace Game {

// Around every pose of one loop of `animation`, in the space of the parent of a
// skeleton at `position`; Rect::ZERO when the files cannot be loaded.
// The box around both; an empty box (no width) adds nothing.
engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b);

engine::Rect loopReach(const std::string& skeletonFile, const std::string& atlasFile,
                       const std::string& animation, const engine::Vec2& position);

}  // namespace Game
