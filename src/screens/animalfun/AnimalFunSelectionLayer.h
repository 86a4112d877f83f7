// Game::AnimalFunSelectionLayer: the Animal Fun play area, a scene of its own that
// the Animal Fun house opens. Until its animals are built it shows their field and
// names the screen; its close button returns to a new home screen through a fade,
// 0.3 s after a spinner covers it.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "screens/home/StandInSceneLayer.h"

namespace Game {

class AnimalFunSelectionLayer : public StandInSceneLayer {
public:
    static constexpr float kHandOver = 0.3f, kFade = 0.5f;

    // `fromHouse` is true when the town map opens the screen.
    static engine::Scene* createScene(bool fromHouse);

    bool init(bool fromHouse);
    std::string getDescription() const override { return "AnimalFunSelectionLayer"; }

protected:
    AnimalFunSelectionLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void goHome() override;
};

}  // namespace Game
