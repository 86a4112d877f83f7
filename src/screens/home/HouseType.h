// The twelve houses of the town map, one per screen a child can open from it.
#pragma once

namespace Game {

enum class HouseType {
    IdentifyGame = 0,
    FindGame,
    Animals,
    Birds,
    Reptiles,
    SeaAnimals,
    AnimalBabies,
    Insects,
    Favorites,
    AnimalFun,
    Soundboard,
    Jigsaw,
};

}  // namespace Game
