// Game::StandInLayer: the popup that a house opens while its real screen is still
// being made: a panel naming the screen over a dimmed home screen, and a close
// button at the top right. It keeps the contract of the screens it stands in for,
// all of it from PopupLayer: it is a modal layer, it opens and closes with the popup
// animation, no touch reaches its button while it opens or closes, and it calls the
// close callback exactly once, when the user closes it.
//
// The engagement popups of the exit flow use it too; in exit mode their close
// button ends the application instead.
#pragma once

#include <functional>
#include <string>

// PopupLayer keeps its touch shield by reference; its constructor, inlined here,
// needs the listener type whole.
#include "engine/events/EventListener.h"
#include "ui/PopupLayer.h"

namespace engine {
class Label;
}  // namespace engine

namespace Game {

class IconButton;

class StandInLayer : public PopupLayer {
public:
    engine::Label* getTitle() const { return _title; }
    IconButton* getCloseButton() const { return _closeButton; }

protected:
    StandInLayer() = default;
    // `title` names the screen; `detail` is a smaller second line (may be empty).
    bool initStandIn(const std::string& title, const std::string& detail,
                     std::function<void()> onClose);
    // What the close button does; close() unless a subclass says otherwise.
    virtual void onCloseButton() { close(); }

private:
    engine::Label* _title = nullptr;     // child of the panel
    IconButton* _closeButton = nullptr;  // child
};

}  // namespace Game
