#include "screens/engagement/RateUsLayer.h"

#include "engine/scene/Director.h"

namespace Game {

RateUsLayer* RateUsLayer::create(bool exitMode) { return engine::create<RateUsLayer>(exitMode); }

bool RateUsLayer::init(bool exitMode) {
    _exitMode = exitMode;
    return initStandIn("Rate Us", exitMode ? "Close to leave the game" : "", nullptr);
}

void RateUsLayer::onCloseButton() {
    if (_exitMode)
        engine::Director::getInstance()->end();
    else
        close();
}

}  // namespace Game
