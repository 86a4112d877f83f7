#include "screens/browsing/FavoritesLayer.h"

#include <string>

#include "content/AnimalsManager.h"

namespace Game {

FavoritesLayer* FavoritesLayer::create(std::function<void()> onClose) {
    return engine::create<FavoritesLayer>(std::move(onClose));
}

bool FavoritesLayer::init(std::function<void()> onClose) {
    return initStandIn(
        std::string("Favorites"),
        std::to_string(AnimalsManager::shared()->getFavoriteAnimals().size()) + " favorite animals",
        std::move(onClose));
}

}  // namespace Game
