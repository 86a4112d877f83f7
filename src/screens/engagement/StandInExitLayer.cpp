/*
 * Keeps the mode given when the popup is set up, and by it the close button either ends the
 * application or closes the popup.
 */
#include "screens/engagement/StandInExitLayer.h"

#include "engine/scene/Director.h"

namespace Game {

bool StandInExitLayer::initExit(const std::string& title, bool exitMode) {
    _exitMode = exitMode;
    return initStandIn(title, exitMode ? "Close to leave the game" : "", nullptr);
}

void StandInExitLayer::onCloseButton() {
    if (_exitMode)
        engine::Director::getInstance()->end();
    else
        close();
}

}  // namespace Game
