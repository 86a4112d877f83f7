#include "screens/engagement/MoreAppsLayer.h"

namespace Game {

MoreAppsLayer* MoreAppsLayer::create(bool exitMode) {
    return engine::create<MoreAppsLayer>(exitMode);
}

}  // namespace Game
