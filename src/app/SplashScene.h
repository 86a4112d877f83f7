// The first screen: the splash picture for 0.5 s, then the home screen.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace Game {

class SplashScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;
    std::string getDescription() const override { return "SplashScene"; }

    static constexpr float kDuration = 0.5f;
};

}  // namespace Game
