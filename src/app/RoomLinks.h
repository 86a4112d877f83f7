// What the lower rooms of the game ask of the upper ones, filled in at start-up:
// the screens' way back to the home screen (core/Navigation.h) and the animal
// sounds the sound manager keeps apart (the catalogue builds on core/). The
// application delegate calls it once; calling it again changes nothing.
#pragma once

namespace Game {

void linkRooms();

}  // namespace Game
