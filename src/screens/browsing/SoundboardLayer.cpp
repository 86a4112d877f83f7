#include "screens/browsing/SoundboardLayer.h"

#include <string>

namespace Game {

SoundboardLayer* SoundboardLayer::create(std::function<void()> onClose) {
    return engine::create<SoundboardLayer>(std::move(onClose));
}

bool SoundboardLayer::init(std::function<void()> onClose) {
    return initStandIn(std::string("Soundboard"), std::string(), std::move(onClose));
}

}  // namespace Game
