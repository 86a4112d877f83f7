#include "screens/quiz/IdentifyGameLayer.h"

#include <string>

namespace Game {

IdentifyGameLayer* IdentifyGameLayer::create(bool fromHouse, std::function<void()> onClose) {
    return engine::create<IdentifyGameLayer>(fromHouse, std::move(onClose));
}

bool IdentifyGameLayer::init(bool fromHouse, std::function<void()> onClose) {
    return initStandIn(std::string("Identify the Sound"),
                       std::string(fromHouse ? "Level 1" : "Next level"), std::move(onClose));
}

}  // namespace Game
