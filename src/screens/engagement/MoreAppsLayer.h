// Game::MoreAppsLayer: The page of the maker's other apps, shown by the exit flow. Until it is
// built it names itself; in exit mode its close button ends the application.
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/StandInExitLayer.h"

namespace Game {

class MoreAppsLayer : public StandInExitLayer {
public:
    // Autoreleased; the caller adds it.
    static MoreAppsLayer* create(bool exitMode);

    bool init(bool exitMode) { return initExit("More Apps", exitMode); }
    std::string getDescription() const override { return "MoreAppsLayer"; }

protected:
    MoreAppsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
