// Game::StandInLayer: the popup that a house opens while its real screen is still
// being made: a panel naming the screen over a dimmed home screen, and a close
// button at the top right. It keeps the contract of the screens it stands in for:
// it is a modal layer, it opens and closes with the popup animation, and it calls
// the close callback exactly once, when the user closes it.
//
// The engagement popups of the exit flow use it too; in exit mode their close
// button ends the application instead.
#pragma once

#include <functional>
#include <string>

#include "ui/ModalLayer.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace Game {

class IconButton;

class StandInLayer : public ModalLayer {
public:
    static constexpr uint8_t kDimmedOpacity = 150;
    static constexpr float kOpenTime = 0.4f, kCloseTime = 0.2f;
    static constexpr float kClosedPanelScale = 0.7f;

    // Calls the close callback (the first time only), then runs the close
    // animation and removes the layer.
    void close();
    bool isClosing() const { return _closing; }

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
    std::function<void()> _onClose;
    engine::Scale9Sprite* _panel = nullptr;  // child
    engine::Label* _title = nullptr;         // child of the panel
    IconButton* _closeButton = nullptr;      // child
    bool _closing = false;
};

}  // namespace Game
