// The vertices of one mesh attachment in one slot, key by key. Each key holds
// offsets to add to the setup vertices from a given vertex float on (keys are
// sparse, so a long timeline of a large mesh stays as small as its file). It acts
// only while the slot shows that mesh.
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class Attachment;

class DeformTimeline : public Timeline {
public:
    // `attachment` belongs to the same skeleton data as the timeline; `setup` is
    // what the offsets are added to (a mesh's vertices, or a weighted mesh's
    // bone-space positions).
    DeformTimeline(int slotIndex, const Attachment& attachment, std::vector<float> setup,
                   int frameCount);

    int getSlotIndex() const { return _slotIndex; }
    const Attachment& getAttachment() const { return *_attachment; }
    // `offsets` start at float `start`; start + offsets.size() is at most the setup length.
    void setFrame(int frame, float time, int start, std::vector<float> offsets, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    struct Key {
        size_t start = 0;
        std::vector<float> offsets;
    };
    void add(const Key& key, float weight, std::vector<float>& deform) const;

    int _slotIndex;
    const Attachment* _attachment;
    std::vector<float> _setup;
    std::vector<Key> _keys;
};

}  // namespace engine
