// The order in which slots are drawn. Each key holds a whole order (slot indices,
// first drawn first); an empty key means the setup order.
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(int frameCount);

    // `order` is empty or a permutation of all slot indices.
    void setFrame(int frame, float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<std::vector<int>> _orders;
};

}  // namespace engine
