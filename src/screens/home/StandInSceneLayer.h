// Game::StandInSceneLayer: a whole screen that a later part of the game will fill
// (the Animal Fun selection): its background picture, a panel
// naming it, and one icon button that goes back to the home screen. Subclasses say
// which button, where, and how the way home looks.
#pragma once

#include <string>

#include "core/TextureNames.h"
#include "engine/scene/Layer.h"
#include "ui/IconButtonType.h"

namespace engine {
class Label;
}

namespace Game {

class IconButton;

class StandInSceneLayer : public engine::Layer {
public:
    engine::Label* getTitle() const { return _title; }
    IconButton* getButton() const { return _button; }

protected:
    StandInSceneLayer() = default;
    // `anchor` is the corner of the button placed `margin` design points from the
    // window's matching corner.
    bool initStandIn(TextureNames background, const std::string& title, IconButtonType button,
                     const engine::Vec2& anchor);
    // Goes home once, however often it is asked (the button, a key).
    void leave();
    virtual void goHome() = 0;

private:
    engine::Label* _title = nullptr;  // child of the panel
    IconButton* _button = nullptr;    // child
    bool _leaving = false;
};

}  // namespace Game
