/*
 * Looks up the parts of a loaded skeleton by name and takes ownership of skins, events and
 * animations as they are added. The lookups share one linear search, so their cost grows with the
 * list, and they return the first match. Bones and slots are found as indices, the others as
 * pointers.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/TextureAtlas.h"

namespace engine {

namespace {
// `nameOf` picks the name out of an element, which lets one search serve lists of values and lists
// of unique_ptr. It returns a reference, so no string is copied per comparison.
template <typename List, typename Name>
auto findByName(const List& list, const std::string& name, Name nameOf) -> decltype(list.begin()) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (nameOf(*it) == name) return it;
    return list.end();
}
}  // namespace

int SkeletonData::findBoneIndex(const std::string& name) const {
    auto it =
        findByName(_bones, name, [](const BoneData& b) -> const std::string& { return b.name; });
    return it == _bones.end() ? -1 : int(it - _bones.begin());
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    auto it =
        findByName(_slots, name, [](const SlotData& s) -> const std::string& { return s.name; });
    return it == _slots.end() ? -1 : int(it - _slots.begin());
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    auto it =
        findByName(_skins, name, [](const auto& s) -> const std::string& { return s->getName(); });
    return it == _skins.end() ? nullptr : it->get();
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    auto it =
        findByName(_events, name, [](const auto& e) -> const std::string& { return e->name; });
    return it == _events.end() ? nullptr : it->get();
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    auto it = findByName(_animations, name,
                         [](const auto& a) -> const std::string& { return a->getName(); });
    return it == _animations.end() ? nullptr : it->get();
}

// Each skin has its own allocation, so _defaultSkin and the returned reference stay valid while
// the list grows.
Skin& SkeletonData::addSkin(std::unique_ptr<Skin> skin) {
    _skins.push_back(std::move(skin));
    if (_skins.back()->getName() == "default") _defaultSkin = _skins.back().get();
    return *_skins.back();
}

// Event keys keep pointers to these objects, which do not move when more events are added.
EventData& SkeletonData::addEvent(std::unique_ptr<EventData> event) {
    _events.push_back(std::move(event));
    return *_events.back();
}

AnimationData& SkeletonData::addAnimation(std::unique_ptr<AnimationData> animation) {
    _animations.push_back(std::move(animation));
    return *_animations.back();
}

}  // namespace engine
