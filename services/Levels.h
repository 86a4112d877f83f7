// The package's levels module: the app's main world, with its levels, scores and
// gates, all kept in the core's storage.
#pragma once

#include <memory>

#include "services/World.h"

namespace services {

class Levels {
public:
    void initialize(std::unique_ptr<World> mainWorld) { _mainWorld = std::move(mainWorld); }
    bool isInitialized() const { return _mainWorld != nullptr; }
    // nullptr before initialisation.
    World* getMainWorld() const { return _mainWorld.get(); }

private:
    std::unique_ptr<World> _mainWorld;
};

}  // namespace services
