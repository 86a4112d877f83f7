// A posed instance of skeleton data: bones (parents first), slots and the current
// draw order, plus the skeleton's position in its node and a tint.
//
// Posing: an animation (or the caller) sets bones' local values, then
// updateWorldTransform() computes every bone's world transform; attachments
// compute their vertices from those. The data is shared, read-only, with every
// other skeleton made from it and lives as long as the last of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class Attachment;
class SkeletonData;
class Skin;

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& getSharedData() const { return _data; }

    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    // Slots in the order they are drawn now; a draw order timeline changes it.
    std::vector<Slot*>& getDrawOrder() { return _drawOrder; }
    const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }

    // Null (or -1) when there is none of that name; names are case-sensitive.
    Bone* findBone(const std::string& name);
    int findBoneIndex(const std::string& name) const;
    Slot* findSlot(const std::string& name);
    int findSlotIndex(const std::string& name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // The current skin, null for the default skin alone.
    const Skin* getSkin() const { return _skin; }
    // Switches to the named skin (empty: the default skin alone). Slots showing an
    // attachment take the new skin's attachment of the same name where it has one;
    // with no skin before, slots take their setup attachments. False when no skin
    // has that name.
    bool setSkin(const std::string& name);
    // Looks in the current skin, then in the default skin. Null when neither has it.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // Shows the named attachment in the named slot; an empty attachment name shows
    // nothing. False when the slot or the attachment is not found.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    float getX() const { return _x; }
    float getY() const { return _y; }
    void setPosition(float x, float y) {
        _x = x;
        _y = y;
    }
    Color4F& getColor() { return _color; }
    const Color4F& getColor() const { return _color; }

    // The axis-aligned box around the world vertices of every attachment shown now
    // (bounding boxes included), in the skeleton node's space. Rect::ZERO when no
    // slot shows anything.
    Rect getBounds() const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Slot*> _drawOrder;
    const Skin* _skin = nullptr;
    float _x = 0, _y = 0;
    Color4F _color;
    mutable std::vector<float> _scratch;  // world vertices while measuring bounds
};

}  // namespace engine
