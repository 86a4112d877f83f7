// Which attachment one slot shows. Keys hold; there is no blending between them.
// A key without a name shows nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/skeleton/Timeline.h"

namespace engine {

class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int slotIndex, int frameCount);

    int getSlotIndex() const { return _slotIndex; }
    void setFrame(int frame, float time, std::optional<std::string> attachmentName);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    int _slotIndex;
    std::vector<std::optional<std::string>> _names;
};

}  // namespace engine
