#include "engine/skeleton/DeformTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

DeformTimeline::DeformTimeline(int slotIndex, const Attachment& attachment, int frameCount)
    : Timeline(frameCount),
      _slotIndex(slotIndex),
      _attachment(&attachment),
      _frames(size_t(frameCount)) {}

void DeformTimeline::setFrame(int frame, float time, std::vector<float> vertices,
                              const Curve& curve) {
    setFrameTime(frame, time, curve);
    _frames[size_t(frame)] = std::move(vertices);
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time,
                           std::vector<AnimationEvent>*) const {
    Slot& slot = skeleton.getSlots()[size_t(_slotIndex)];
    if (slot.getAttachment() != _attachment) return;
    int frame = frameAt(time);
    if (frame < 0) return;
    const std::vector<float>& from = _frames[size_t(frame)];
    std::vector<float>& deform = slot.getDeform();
    if (frame + 1 >= getFrameCount()) {
        deform = from;
        return;
    }
    float p = percentAfter(frame, time);
    const std::vector<float>& to = _frames[size_t(frame) + 1];
    deform.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) deform[i] = from[i] + (to[i] - from[i]) * p;
}

}  // namespace engine
