// One group of the catalogue: its name, folder, spoken name per language and its
// animals sorted by their sequence. Shared by pointer; never changes after loading.
#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Animal.h"
#include "core/LanguageType.h"

namespace Game {

class AnimalGroup {
public:
    static std::shared_ptr<AnimalGroup> create(const Json::Value& object);

    // Copies of the sorted animal list (every animal is available).
    std::vector<std::shared_ptr<Animal>> getAllAnimals() const { return animals; }
    std::vector<std::shared_ptr<Animal>> getAvailableAnimals() const { return animals; }

    std::string name;
    std::string folderName;
    std::map<LanguageType, std::string> nameSoundFiles;
    std::vector<std::shared_ptr<Animal>> animals;
};

}  // namespace Game
