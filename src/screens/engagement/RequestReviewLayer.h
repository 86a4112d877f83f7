// Game::RequestReviewLayer: The review page of the exit flow. Until it is built it
// names itself; in exit mode its close button ends the application.
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/StandInExitLayer.h"

namespace Game {

class RequestReviewLayer : public StandInExitLayer {
public:
    // Autoreleased; the caller adds it.
    static RequestReviewLayer* create(bool exitMode);

    bool init(bool exitMode) { return initExit("Request Review", exitMode); }
    std::string getDescription() const override { return "RequestReviewLayer"; }

protected:
    RequestReviewLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
