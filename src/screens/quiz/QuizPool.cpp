/*
 * Gathers the available animals of five catalogue groups into a new vector, which shuffled() then
 * puts in random order; each call builds its own list, while the animals are shared with the
 * catalogue.
 */
#include "screens/quiz/QuizPool.h"

#include <cstdlib>

#include "content/AnimalGroup.h"
#include "content/AnimalGroupName.h"
#include "content/AnimalsManager.h"

namespace Game {

std::vector<std::shared_ptr<Animal>> QuizPool::animals() {
    static constexpr AnimalGroupName kGroups[] = {
        AnimalGroupName::Animal, AnimalGroupName::Birds, AnimalGroupName::Reptiles,
        AnimalGroupName::SeaAnimals, AnimalGroupName::Insects};
    auto catalogue = AnimalsManager::shared();
    std::vector<std::shared_ptr<Animal>> pool;
    for (AnimalGroupName name : kGroups) {
        auto group = catalogue->getGroupByName(name);
        if (!group) continue;  // a catalogue without the group: its animals are missing
        for (auto& animal : group->getAvailableAnimals()) pool.push_back(animal);
    }
    return pool;
}

std::vector<std::shared_ptr<Animal>> QuizPool::shuffled() {
    std::vector<std::shared_ptr<Animal>> pool = animals();
    // lrand48() yields no negative numbers, as shuffle() requires for its indices.
    shuffle(pool, [] { return lrand48(); });
    return pool;
}

}  // namespace Game
