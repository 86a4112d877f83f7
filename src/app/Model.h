// The start-up step between the splash and the home screen.
#pragma once

namespace Game {

class Model {
public:
    // Seeds lrand48 with the engine's start-up seed (the time in seconds, or the
    // host's fixed seed), then applies the sound and music volumes.
    static void init();
};

}  // namespace Game
