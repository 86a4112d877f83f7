// Game::AKStar: a shooting star of the jigsaw celebration, a sprite with a
// velocity in units per frame that the game layer applies every frame.
#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace Game {

class AKStar : public engine::Sprite {
public:
    // Autoreleased; null when the image cannot be loaded.
    static AKStar* create(const std::string& file);

    bool init(const std::string& file);
    std::string getDescription() const override { return "AKStar"; }

    engine::Vec2 velocity;

protected:
    AKStar() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
