// One slot of a posed skeleton: the attachment it shows now, its colour and, for
// meshes, the deformation a deform timeline set. Changing the attachment drops the
// deformation, which belonged to the previous one.
#pragma once

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class Attachment;
class Bone;
class Skeleton;

class Slot {
public:
    // All three outlive the slot (they belong to the same skeleton); `index` is
    // the slot's place in the skeleton's slot list.
    Slot(const SlotData& data, int index, Bone& bone, Skeleton& skeleton);

    const SlotData& getData() const { return *_data; }
    int getIndex() const { return _index; }
    Bone& getBone() const { return *_bone; }
    Skeleton& getSkeleton() const { return *_skeleton; }

    // Null when the slot shows nothing. Attachments belong to the skeleton data.
    const Attachment* getAttachment() const { return _attachment; }
    void setAttachment(const Attachment* attachment);

    Color4F& getColor() { return _color; }
    const Color4F& getColor() const { return _color; }

    std::vector<float>& getDeform() { return _deform; }
    const std::vector<float>& getDeform() const { return _deform; }

    // Setup colour and setup attachment (looked up in the skeleton's skins).
    void setToSetupPose();

private:
    const SlotData* _data;
    int _index;
    Bone* _bone;
    Skeleton* _skeleton;
    const Attachment* _attachment = nullptr;
    Color4F _color;
    std::vector<float> _deform;
};

}  // namespace engine
