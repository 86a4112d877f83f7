// The six animal groups, in the order the group viewer moves through them.
#pragma once

#include <optional>
#include <string>

namespace Game {

enum class AnimalGroupName {
    Animal,
    Birds,
    Insects,
    Reptiles,
    SeaAnimals,
    AnimalBabies,
};

// The group's name in the catalogue ("Sea Animals" for SeaAnimals).
std::string getAnimalGroupNameString(AnimalGroupName group);
// The enumerator of a catalogue group name; none for any other name.
std::optional<AnimalGroupName> animalGroupNameFromString(const std::string& name);

}  // namespace Game
