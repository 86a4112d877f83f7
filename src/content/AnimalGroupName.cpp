/*
 * Translates between enumerators and catalogue names through one table read in both directions, so
 * the two functions cannot disagree.
 */
#include "content/AnimalGroupName.h"

#include <utility>

namespace Game {

namespace {
constexpr std::pair<AnimalGroupName, const char*> kNames[] = {
    {AnimalGroupName::Animal, "Animal"},          {AnimalGroupName::Birds, "Birds"},
    {AnimalGroupName::Insects, "Insects"},        {AnimalGroupName::Reptiles, "Reptiles"},
    {AnimalGroupName::SeaAnimals, "Sea Animals"}, {AnimalGroupName::AnimalBabies, "Animal Babies"},
};
}  // namespace

std::string getAnimalGroupNameString(AnimalGroupName group) {
    for (const auto& [value, name] : kNames)
        if (value == group) return name;
    return {};
}

// The match is exact: "Sea Animals" gives SeaAnimals, while "SeaAnimals" gives none.
std::optional<AnimalGroupName> animalGroupNameFromString(const std::string& name) {
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

}  // namespace Game
