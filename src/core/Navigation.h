// Game::Navigation: how a screen leaves for the home screen without knowing it.
// The home screen is the hub that opens every other screen, so no screen may include
// it; app/ registers at start-up the function that builds a new home scene, and a
// screen asks for one here. Engine thread only.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace Game::Navigation {

// Builds a new scene holding the home screen (not its first entry after start-up).
using HomeSceneFactory = std::function<engine::Scene*()>;

// Replaces the factory; an empty one unregisters it.
void setHomeSceneFactory(HomeSceneFactory factory);
// What starts the home screen's pictures decoding off the frame thread, so that
// a screen which knows it will go home a few frames from now has them ready.
void setHomeScenePreparation(std::function<void()> prepare);
// Starts that preparation; nothing while none is registered.
void prepareHomeScene();

// A new home scene, autoreleased; null (logged) while no factory is registered, in
// which case the caller stays where it is.
engine::Scene* createHomeScene();

}  // namespace Game::Navigation
