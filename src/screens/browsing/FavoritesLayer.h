// Game::FavoritesLayer: The viewer of the favourite animals, opened by the favourites house. Until
// the viewer itself is built it names the screen and how many favourites there are. It closes with
// its close button and calls the close callback once.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class FavoritesLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it to the home layer.
    static FavoritesLayer* create(std::function<void()> onClose);

    bool init(std::function<void()> onClose);
    std::string getDescription() const override { return "FavoritesLayer"; }

protected:
    FavoritesLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
