// The home screen. Today a plain scene with the home layer; the town map, the
// corner buttons and the voice-pack offer grow on this layer.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace Game {

class HomeScene : public engine::Layer {
public:
    // `firstEntry` is true only when the splash screen opens the home screen.
    static engine::Scene* createScene(bool firstEntry);
    static HomeScene* create(bool firstEntry);
    bool init(bool firstEntry);
    std::string getDescription() const override { return "HomeScene"; }
    bool isFirstEntry() const { return _firstEntry; }

private:
    bool _firstEntry = false;
};

}  // namespace Game
