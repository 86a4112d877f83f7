/*
 * Rebuilds a slot's deform array from the setup values plus weighted key offsets, but only while
 * the slot shows the attachment these keys belong to.
 */
#include "engine/skeleton/DeformTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

DeformTimeline::DeformTimeline(int slotIndex, const Attachment& attachment,
                               std::vector<float> setup, int frameCount)
    : Timeline(frameCount),
      _slotIndex(slotIndex),
      _attachment(&attachment),
      _setup(std::move(setup)),
      _keys(size_t(frameCount)) {}

void DeformTimeline::setFrame(int frame, float time, int start, std::vector<float> offsets,
                              const Curve& curve) {
    setFrameTime(frame, time, curve);
    _keys[size_t(frame)] = {size_t(start), std::move(offsets)};
}

void DeformTimeline::add(const Key& key, float weight, std::vector<float>& deform) const {
    // A key covers just the range from start on; values outside it get no offset. The range must
    // stay within the setup length, which is the size of deform.
    for (size_t i = 0; i < key.offsets.size(); ++i)
        deform[key.start + i] += key.offsets[i] * weight;
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time,
                           std::vector<AnimationEvent>*) const {
    Slot& slot = skeleton.getSlots()[size_t(_slotIndex)];
    // An attachment timeline for this slot has to come earlier in the animation for its change to
    // count here in the same apply.
    if (slot.getAttachment() != _attachment) return;
    int frame = frameAt(time);
    if (frame < 0) return;
    std::vector<float>& deform = slot.getDeform();
    deform.assign(_setup.begin(), _setup.end());
    if (frame + 1 >= getFrameCount()) {
        add(_keys[size_t(frame)], 1, deform);
        return;
    }
    float p = percentAfter(frame, time);
    // The two weights add up to 1: offsets 4 and 8 with p at 0.25 give 3 + 2 = 5. The keys may
    // cover different ranges.
    add(_keys[size_t(frame)], 1 - p, deform);
    add(_keys[size_t(frame) + 1], p, deform);
}

}  // namespace engine
