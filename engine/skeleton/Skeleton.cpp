/*
 * Builds bones, slots and draw order from shared data, resets them to the setup pose, and resolves
 * attachments through the current and default skins. Names are turned into indices by the data,
 * and the same index picks the bone or slot here. World transforms are refreshed only by
 * updateWorldTransform(), so getBounds() measures with those computed last.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Bones and slots point at each other, so both lists are sized once and
    // never grow.
    const std::vector<BoneData>& bones = _data->getBones();
    _bones.reserve(bones.size());
    // A parent's index is lower than its child's, so the parent is already built when its address
    // is taken. The reserve above keeps that address valid.
    for (const BoneData& bone : bones)
        _bones.emplace_back(bone, bone.parent >= 0 ? &_bones[size_t(bone.parent)] : nullptr);
    const std::vector<SlotData>& slots = _data->getSlots();
    _slots.reserve(slots.size());
    // The list's size before the insertion is the new slot's own index.
    for (const SlotData& slot : slots)
        _slots.emplace_back(slot, int(_slots.size()), _bones[size_t(slot.bone)], *this);
    _drawOrder.reserve(_slots.size());
    for (Slot& slot : _slots) _drawOrder.push_back(&slot);
    setSlotsToSetupPose();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = findBoneIndex(name);
    return index < 0 ? nullptr : &_bones[size_t(index)];
}

int Skeleton::findBoneIndex(const std::string& name) const { return _data->findBoneIndex(name); }

Slot* Skeleton::findSlot(const std::string& name) {
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : &_slots[size_t(index)];
}

int Skeleton::findSlotIndex(const std::string& name) const { return _data->findSlotIndex(name); }

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        _drawOrder[i] = &_slots[i];
        _slots[i].setToSetupPose();
    }
}

void Skeleton::updateWorldTransform() {
    // Relies on parents standing before their children in the list, so a child finds its parent
    // already updated.
    for (Bone& bone : _bones) bone.updateWorldTransform();
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = _data->findSkin(name);
        // An unknown name returns before anything has changed.
        if (!skin) return false;
    }
    const Skin* previous = _skin;
    // Set before the loop because getAttachment() below searches _skin.
    _skin = skin;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!previous) {
            slot.setToSetupPose();
        } else if (const Attachment* shown = slot.getAttachment()) {
            // The search falls back to the default skin. When neither skin has the name, the slot
            // goes on showing what it had.
            if (const Attachment* replacement = getAttachment(int(i), shown->getName()))
                slot.setAttachment(replacement);
        }
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (_skin)
        if (const Attachment* attachment = _skin->getAttachment(slotIndex, name)) return attachment;
    const Skin* fallback = _data->getDefaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = findSlotIndex(slotName);
    if (index < 0) return false;
    const Attachment* attachment = nullptr;
    // An empty name skips the search and leaves `attachment` null, which clears the slot.
    if (!attachmentName.empty()) {
        attachment = getAttachment(index, attachmentName);
        if (!attachment) return false;
    }
    _slots[size_t(index)].setAttachment(attachment);
    return true;
}

Rect Skeleton::getBounds() const {
    constexpr float kMax = std::numeric_limits<float>::max();
    // The box starts inside out, so the first vertex sets all four limits. Vertices (1, 2) and (5,
    // 8) give Rect(1, 2, 4, 6).
    float minX = kMax, minY = kMax, maxX = -kMax, maxY = -kMax;
    bool any = false;
    for (const Slot* slot : _drawOrder) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        size_t length = size_t(attachment->getWorldVerticesLength());
        if (length < 2) continue;
        // The buffer only grows and may hold floats of a larger attachment past `length`, so the
        // loop below stops at `length`. Being shared, it also rules out measuring one skeleton
        // from two threads at once.
        if (_scratch.size() < length) _scratch.resize(length);
        attachment->computeWorldVertices(*slot, _scratch.data());
        for (size_t i = 0; i + 1 < length; i += 2) {
            minX = std::min(minX, _scratch[i]);
            maxX = std::max(maxX, _scratch[i]);
            minY = std::min(minY, _scratch[i + 1]);
            maxY = std::max(maxY, _scratch[i + 1]);
        }
        any = true;
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

}  // namespace engine
