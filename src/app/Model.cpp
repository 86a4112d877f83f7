#include "app/Model.h"

#include <cstdlib>

#include "engine/base/Clock.h"

namespace Game {

void Model::init() { srand48(engine::Clock::startupSeed()); }

}  // namespace Game
