// Game::IdentifyGameLayer: The identify-by-sound quiz, opened by its house (fromHouse true: the
// first level). Until the quiz itself is built it names the screen and the level. It closes with
// its close button and calls the close callback once.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class IdentifyGameLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it to the home layer.
    static IdentifyGameLayer* create(bool fromHouse, std::function<void()> onClose);

    bool init(bool fromHouse, std::function<void()> onClose);
    std::string getDescription() const override { return "IdentifyGameLayer"; }

protected:
    IdentifyGameLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
