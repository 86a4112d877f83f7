// Game::SettingsScene: the parents' settings screen, a scene of its own reached by
// a three-second press of the home screen's settings button. Until its controls are
// built it shows its background and names the screen; its home button (and the
// back key) return to a new home screen sliding in from the bottom.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "screens/home/StandInSceneLayer.h"

namespace engine {
class EventListenerKeyboard;
}

namespace Game {

class SettingsScene : public StandInSceneLayer {
public:
    static constexpr float kTransition = 0.5f;

    static engine::Scene* createScene();

    bool init() override;
    std::string getDescription() const override { return "SettingsScene"; }

protected:
    SettingsScene() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void goHome() override;
};

}  // namespace Game
