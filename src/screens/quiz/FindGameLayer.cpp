#include "screens/quiz/FindGameLayer.h"

#include <string>

namespace Game {

FindGameLayer* FindGameLayer::create(bool fromHouse, std::function<void()> onClose) {
    return engine::create<FindGameLayer>(fromHouse, std::move(onClose));
}

bool FindGameLayer::init(bool fromHouse, std::function<void()> onClose) {
    return initStandIn(std::string("Find the Animal"),
                       std::string(fromHouse ? "Level 1" : "Next level"), std::move(onClose));
}

}  // namespace Game
