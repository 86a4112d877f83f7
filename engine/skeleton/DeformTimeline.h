// The vertices of one mesh attachment in one slot, key by key. Each key holds the
// whole vertex array (the setup vertices with the key's offsets added) so that
// applying only blends two arrays. It acts only while the slot shows that mesh.
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class Attachment;

class DeformTimeline : public Timeline {
public:
    // `attachment` belongs to the same skeleton data as the timeline.
    DeformTimeline(int slotIndex, const Attachment& attachment, int frameCount);

    int getSlotIndex() const { return _slotIndex; }
    const Attachment& getAttachment() const { return *_attachment; }
    void setFrame(int frame, float time, std::vector<float> vertices, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    int _slotIndex;
    const Attachment* _attachment;
    std::vector<std::vector<float>> _frames;
};

}  // namespace engine
