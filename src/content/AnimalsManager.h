// Game::AnimalsManager: the animal catalogue, read once from the scrambled file
// "data/animals_data.json" into groups in file order.
//
// One instance per process, created and loaded on the first shared() and kept
// until the process ends (releaseShared() exists for tests). Engine thread only.
#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AnimalGroup.h"
#include "content/AnimalGroupName.h"

namespace Game {

class AnimalsManager {
public:
    static constexpr const char* kCatalogueFile = "data/animals_data.json";
    static constexpr const char* kErrorImage = "textures/misc/error.png";
    static constexpr const char* kErrorSound = "sound/effects/misc/error.mp3";

    static std::shared_ptr<AnimalsManager> shared();
    static void releaseShared();

    // Loads the catalogue file; a missing or damaged one leaves no groups.
    AnimalsManager();
    // Loads `document` (a catalogue's root) instead of the file.
    explicit AnimalsManager(const Json::Value& document);

    std::shared_ptr<AnimalGroup> getGroupByName(const std::string& name) const;
    std::shared_ptr<AnimalGroup> getGroupByName(AnimalGroupName name) const;
    // The group after (before) the given one in AnimalGroupName order, wrapping
    // round; empty for a group that is none of the six.
    std::shared_ptr<AnimalGroup> getNextGroup(const std::shared_ptr<AnimalGroup>& group) const;
    std::shared_ptr<AnimalGroup> getPrevGroup(const std::shared_ptr<AnimalGroup>& group) const;
    std::shared_ptr<Animal> getAnimalByName(const std::string& name) const;
    std::vector<std::shared_ptr<Animal>> getFavoriteAnimals() const;
    const std::vector<std::shared_ptr<AnimalGroup>>& getGroups() const { return _groups; }

    // Puts the error image or sound in place of every picture, thumbnail, call and
    // English spoken name that is missing from the assets.
    void checkResources();

private:
    void load(const Json::Value& document);
    std::shared_ptr<AnimalGroup> getGroupByOffset(const std::shared_ptr<AnimalGroup>& group,
                                                  int offset) const;

    std::vector<std::shared_ptr<AnimalGroup>> _groups;
};

}  // namespace Game
