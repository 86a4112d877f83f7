/*
 * Builds an entry that points to its animation without owning it.
 */
#include "engine/skeleton/TrackEntry.h"

namespace engine {

TrackEntry::TrackEntry(int trackIndex, const AnimationData& animation, bool loop)
    : _trackIndex(trackIndex), _animation(&animation), _loop(loop) {}

}  // namespace engine
