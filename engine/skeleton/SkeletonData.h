// Everything read from one skeleton file: bones (parents first), slots in setup
// draw order, skins, events and animations. Read-only once loaded and shared by
// every skeleton made from it. It keeps the atlas its attachments point into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class TextureAtlas;

class SkeletonData {
public:
    explicit SkeletonData(std::shared_ptr<const TextureAtlas> atlas) : _atlas(std::move(atlas)) {}
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    // The skin named "default", or null when the file has none.
    const Skin* getDefaultSkin() const { return _defaultSkin; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return _events; }
    const std::vector<std::unique_ptr<AnimationData>>& getAnimations() const { return _animations; }
    const std::shared_ptr<const TextureAtlas>& getAtlas() const { return _atlas; }

    // -1 or null when there is none of that name; names are case-sensitive.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;

    // Building, used by the reader.
    std::vector<BoneData>& bones() { return _bones; }
    std::vector<SlotData>& slots() { return _slots; }
    Skin& addSkin(std::unique_ptr<Skin> skin);
    EventData& addEvent(std::unique_ptr<EventData> event);
    AnimationData& addAnimation(std::unique_ptr<AnimationData> animation);

private:
    std::shared_ptr<const TextureAtlas> _atlas;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> _events;
    std::vector<std::unique_ptr<AnimationData>> _animations;
};

}  // namespace engine
