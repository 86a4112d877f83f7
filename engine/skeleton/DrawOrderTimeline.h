// The order in which slots are drawn. Each key moves some slots by an offset from
// their setup place; the other slots keep their setup order in the places left.
// A key that moves nothing means the setup order.
#pragma once

#include <utility>

#include "engine/skeleton/Timeline.h"

namespace engine {

class DrawOrderTimeline : public Timeline {
public:
    // (slot index, offset)
    using Move = std::pair<int, int>;

    explicit DrawOrderTimeline(int frameCount);

    // `moves` are sorted by slot, each slot at most once, and put the slots they
    // move on distinct places inside the order.
    void setFrame(int frame, float time, std::vector<Move> moves);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<std::vector<Move>> _moves;
};

}  // namespace engine
