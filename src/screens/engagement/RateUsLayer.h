// Game::RateUsLayer: the short rating question: "Rate our app" with OK and Later.
// OK marks the game rated and opens its store page, and the popup stays; Later, the
// close button and the back key dismiss it (EngagementPopupLayer) without marking.
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/EngagementPopupLayer.h"

namespace engine {
class Button;
}

namespace Game {

class RateUsLayer : public EngagementPopupLayer {
public:
    // Autoreleased; the caller adds it.
    static RateUsLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "RateUsLayer"; }

    engine::Button* getOkButton() const { return _ok; }
    engine::Button* getLaterButton() const { return _later; }

protected:
    RateUsLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::Button* _ok = nullptr;     // child of the background
    engine::Button* _later = nullptr;  // child of the background
};

}  // namespace Game
