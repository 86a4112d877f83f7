#include "screens/browsing/AnimalGroupLayer.h"

#include <string>

namespace Game {

AnimalGroupLayer* AnimalGroupLayer::create(const std::shared_ptr<AnimalGroup>& group,
                                           std::function<void()> onClose) {
    return engine::create<AnimalGroupLayer>(group, std::move(onClose));
}

bool AnimalGroupLayer::init(const std::shared_ptr<AnimalGroup>& group,
                            std::function<void()> onClose) {
    return initStandIn(group ? group->name : std::string("Animals"),
                       std::to_string(group ? group->animals.size() : 0) + " animals to meet",
                       std::move(onClose));
}

}  // namespace Game
