#include "screens/jigsaw/JigsawSelectionLayer.h"

#include <string>

namespace Game {

JigsawSelectionLayer* JigsawSelectionLayer::create(std::function<void()> onClose) {
    return engine::create<JigsawSelectionLayer>(std::move(onClose));
}

bool JigsawSelectionLayer::init(std::function<void()> onClose) {
    return initStandIn(std::string("Jigsaw Puzzle"), std::string(), std::move(onClose));
}

}  // namespace Game
