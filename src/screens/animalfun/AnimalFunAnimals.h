// Game::AnimalFunAnimals: the seven animals of Animal Fun. The value is also the
// tag of the animal's skeleton on the selection screen.
#pragma once

namespace Game {

enum class AnimalFunAnimals { Monkey = 0, Elephant, Kangaroo, Parrot, Rabbit, Lion, Giraffe };

inline constexpr int kAnimalFunAnimalCount = 7;

}  // namespace Game
