#include "screens/engagement/MoreAppsLayer.h"

#include "engine/scene/Director.h"

namespace Game {

MoreAppsLayer* MoreAppsLayer::create(bool exitMode) {
    return engine::create<MoreAppsLayer>(exitMode);
}

bool MoreAppsLayer::init(bool exitMode) {
    _exitMode = exitMode;
    return initStandIn("More Apps", exitMode ? "Close to leave the game" : "", nullptr);
}

void MoreAppsLayer::onCloseButton() {
    if (_exitMode)
        engine::Director::getInstance()->end();
    else
        close();
}

}  // namespace Game
