// Game::ModalLayer: a full-window colour layer that claims every touch that begins
// anywhere and swallows it, so nothing drawn below reacts while it is shown. Every
// popup and game screen derives from it and calls initWithColor() in its own init.
//
// The touch listener is registered for this node (scene-graph priority), so it
// takes part only while the layer is on the running scene, in front of what is
// drawn before it; the node removes it when it is destroyed.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "ui/ScreenLayout.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace Game {

class ModalLayer : public engine::LayerColor, public WindowShaped {
public:
    // Autoreleased.
    static ModalLayer* create(const engine::Color4B& colour);
    std::string getDescription() const override { return "ModalLayer"; }

    // Fills the window with `colour` and starts taking touches.
    virtual bool initWithColor(const engine::Color4B& colour);
    using engine::LayerColor::init;
    bool init(const engine::Color4B& colour) { return initWithColor(colour); }

    // Fills the window again at its new size; a subclass calls this first.
    void layOutForWindow() override;

protected:
    ModalLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::EventListenerTouchOneByOne* _touchListener =
        nullptr;  // registered; the dispatcher keeps it
};

}  // namespace Game
