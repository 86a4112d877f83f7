/*
 * Seeds the drand48 generator family at start-up, then updates the sound and music volumes.
 */
#include "app/Model.h"

#include <cstdlib>

#include "core/SettingsManager.h"
#include "engine/base/Clock.h"

namespace Game {

void Model::init() {
    srand48(engine::Clock::startupSeed());
    SettingsManager::shared()->updateSoundAndMusicVolume();
}

}  // namespace Game
