#include "screens/engagement/RequestReviewLayer.h"

#include "engine/scene/Director.h"

namespace Game {

RequestReviewLayer* RequestReviewLayer::create(bool exitMode) {
    return engine::create<RequestReviewLayer>(exitMode);
}

bool RequestReviewLayer::init(bool exitMode) {
    _exitMode = exitMode;
    return initStandIn("Request Review", exitMode ? "Close to leave the game" : "", nullptr);
}

void RequestReviewLayer::onCloseButton() {
    if (_exitMode)
        engine::Director::getInstance()->end();
    else
        close();
}

}  // namespace Game
