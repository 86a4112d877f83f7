/*
 * Measures how much room a looping animation takes by stepping a separate, never displayed
 * skeleton through it and merging the bounding boxes with unionOf.
 */
#include "screens/animalfun/SkeletonReach.h"

#include <moxalo/BuildSettings.h>

#include <algorithm>

#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"

namespace Game {

// Returning the other box untouched keeps an empty one at the origin from stretching the result to
// (0, 0). Example: {0, 0, 10, 10} and {5, -5, 10, 10} give {0, -5, 15, 15}.
engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0) return b;
    if (b.size.width <= 0) return a;
    float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    float right = std::max(a.getMaxX(), b.getMaxX()), top = std::max(a.getMaxY(), b.getMaxY());
    return {left, bottom, right - left, top - bottom};
}

engine::Rect loopReach(const std::string& skeletonFile, const std::string& atlasFile,
                       const std::string& animation, const engine::Vec2& position) {
    constexpr float kStep = 0.1f, kLongestLoop = 10;
    // Autoreleased: gone at the end of the frame.
    auto* probe = engine::SkeletonNode::createWithFile(moxalo::settings::kScrambleKey, skeletonFile,
                                                       atlasFile, 1);
    if (!probe || !probe->isLoaded()) return {};
    probe->setPosition(position);
    engine::TrackEntry* entry = probe->setAnimation(0, animation, true);
    // An animation that is not found gives length 0, so the loop below is skipped and the reach is
    // the starting pose alone.
    float loop = entry ? std::min(entry->getAnimation().getDuration(), kLongestLoop) : 0;
    probe->update(0);
    engine::Rect reach = probe->getBoundingBox();
    // A 0.25 s loop is sampled at 0, 0.1, 0.2 and 0.3 s; the last sample falls in the next round.
    for (float t = 0; t < loop; t += kStep) {
        probe->update(kStep);
        reach = unionOf(reach, probe->getBoundingBox());
    }
    return reach;
}

}  // namespace Game
