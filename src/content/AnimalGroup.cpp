/*
 * Builds a group and its animals from one catalogue object. The voice packs are looked up once and
 * handed to each animal, so all paths of the group come from the same list.
 */
#include "content/AnimalGroup.h"

#include <algorithm>

#include "content/JsonGetters.h"

namespace Game {

std::shared_ptr<AnimalGroup> AnimalGroup::create(const Json::Value& object) {
    auto group = std::make_shared<AnimalGroup>();
    group->name = jsonGetString(object, "name");
    group->folderName = jsonGetString(object, "folder_name");
    std::vector<SoundPack> packs = getSoundPacks();
    for (const SoundPack& pack : packs)
        group->nameSoundFiles[pack.language] =
            pack.folder + "animals/group_names/" + group->folderName + "_" + pack.code + ".mp3";
    Json::Value animals = jsonGetArray(object, "animals");
    if (animals.isArray()) {
        for (const Json::Value& element : animals) {
            jsonTestObject(element);
            group->animals.push_back(Animal::create(element, group->folderName, packs));
        }
    }
    // Stable, so animals with equal numbers keep their file order; a missing sequence reads as 0
    // and sorts before the positive ones.
    std::stable_sort(group->animals.begin(), group->animals.end(),
                     [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    return group;
}

}  // namespace Game
