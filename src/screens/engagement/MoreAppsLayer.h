// Game::MoreAppsLayer: The page of the maker's other apps, shown by the exit flow. Until the popup
// itself is built it names itself. In exit mode (the only mode the home screen uses) its close
// button ends the application; otherwise it only closes.
#pragma once

#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class MoreAppsLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it.
    static MoreAppsLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "MoreAppsLayer"; }
    bool isExitMode() const { return _exitMode; }

protected:
    MoreAppsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void onCloseButton() override;

private:
    bool _exitMode = false;
};

}  // namespace Game
