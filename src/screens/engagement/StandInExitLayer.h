// Game::StandInExitLayer: what the three goodbye popups share until each is built:
// a panel naming the popup and a close button that, in exit mode (the only mode
// the home screen uses), ends the application, and otherwise only closes it.
#pragma once

#include <string>

#include "screens/home/StandInLayer.h"

namespace Game {

class StandInExitLayer : public StandInLayer {
public:
    bool isExitMode() const { return _exitMode; }

protected:
    StandInExitLayer() = default;
    bool initExit(const std::string& title, bool exitMode);
    void onCloseButton() override;

private:
    bool _exitMode = false;
};

}  // namespace Game
