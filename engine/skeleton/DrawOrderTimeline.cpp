#include "engine/skeleton/DrawOrderTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

DrawOrderTimeline::DrawOrderTimeline(int frameCount)
    : Timeline(frameCount), _orders(size_t(frameCount)) {}

void DrawOrderTimeline::setFrame(int frame, float time, std::vector<int> order) {
    setFrameTime(frame, time, Curve::stepped());
    _orders[size_t(frame)] = std::move(order);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time,
                              std::vector<AnimationEvent>*) const {
    int frame = frameAt(time);
    if (frame < 0) return;
    const std::vector<int>& order = _orders[size_t(frame)];
    std::vector<Slot*>& drawOrder = skeleton.getDrawOrder();
    std::vector<Slot>& slots = skeleton.getSlots();
    for (size_t i = 0; i < drawOrder.size(); ++i)
        drawOrder[i] = &slots[order.empty() ? i : size_t(order[i])];
}

}  // namespace engine
