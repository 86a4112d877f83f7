// Game::RequestReviewLayer: The review page of the exit flow. Until the popup itself is
// built it names itself. In exit mode (the only mode the home screen uses) its close
// button ends the application; otherwise it only closes.
#pragma once

#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class RequestReviewLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it.
    static RequestReviewLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "RequestReviewLayer"; }
    bool isExitMode() const { return _exitMode; }

protected:
    RequestReviewLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void onCloseButton() override;

private:
    bool _exitMode = false;
};

}  // namespace Game
