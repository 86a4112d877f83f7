// Game::RateUsLayer: The short rating question of the exit flow. Until it is built it
// names itself; in exit mode its close button ends the application.
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/StandInExitLayer.h"

namespace Game {

class RateUsLayer : public StandInExitLayer {
public:
    // Autoreleased; the caller adds it.
    static RateUsLayer* create(bool exitMode);

    bool init(bool exitMode) { return initExit("Rate Us", exitMode); }
    std::string getDescription() const override { return "RateUsLayer"; }

protected:
    RateUsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
