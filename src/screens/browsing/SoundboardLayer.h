// Game::SoundboardLayer: The sound board, opened by its house. Until the board itself is built it
// names the screen. It closes with its close button and calls the close callback once.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class SoundboardLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it to the home layer.
    static SoundboardLayer* create(std::function<void()> onClose);

    bool init(std::function<void()> onClose);
    std::string getDescription() const override { return "SoundboardLayer"; }

protected:
    SoundboardLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
