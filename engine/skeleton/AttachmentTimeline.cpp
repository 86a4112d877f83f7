/*
 * Switches a slot's attachment by key: apply takes the name held by the frame at the given time
 * and looks it up through the skeleton on each call, so no attachment pointer is kept here.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

AttachmentTimeline::AttachmentTimeline(int slotIndex, int frameCount)
    : Timeline(frameCount), _slotIndex(slotIndex), _names(size_t(frameCount)) {}

void AttachmentTimeline::setFrame(int frame, float time,
                                  std::optional<std::string> attachmentName) {
    setFrameTime(frame, time, Curve::stepped());
    _names[size_t(frame)] = std::move(attachmentName);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time,
                               std::vector<AnimationEvent>*) const {
    int frame = frameAt(time);
    // With no frame for this time the slot keeps what it shows, unlike a key without a name, which
    // clears it.
    if (frame < 0) return;
    const std::optional<std::string>& name = _names[size_t(frame)];
    Slot& slot = skeleton.getSlots()[size_t(_slotIndex)];
    slot.setAttachment(name ? skeleton.getAttachment(_slotIndex, *name) : nullptr);
}

}  // namespace engine
