#include "screens/browsing/AnimalGroupLayer.h"

#include <string>

namespace Game {

AnimalGroupLayer* AnimalGroupLayer::create(std::shared_ptr<AnimalGroup> group,
                                           std::function<void()> onClose) {
    return engine::create<AnimalGroupLayer>(std::move(group), std::move(onClose));
}

bool AnimalGroupLayer::init(std::shared_ptr<AnimalGroup> group, std::function<void()> onClose) {
    return initStandIn(group ? group->name : std::string("Animals"),
                       std::to_string(group ? group->animals.size() : 0) + " animals to meet",
                       std::move(onClose));
}

}  // namespace Game
