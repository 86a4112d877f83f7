// Game::PopupLayer: the base of every modal popup and game screen that opens over
// another screen. It adds to ModalLayer the shared opening and closing animation
// and the close-callback contract:
//   - opening: the layer fades from transparent black to kDimmedOpacity in
//     kOpenTime while the panel scales from kClosedPanelScale * s to s and fades in
//     (exponential ease-out), s being the GUI scale g unless the popup is fitted
//     into the window (setPanelScale);
//   - closing: close() calls the callback (the first time only), scales the panel
//     back and fades it and the layer out in kCloseTime (exponential ease-in), then
//     removes the layer;
//   - no touch that begins while the popup is opening or closing reaches its
//     buttons, so a second tap on the control that opened it cannot act on it.
//
// A subclass builds its content, calls initPopup() in its own init with the node
// to animate (usually a panel holding the content; may be null for a screen that
// only dims), and adds its buttons.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
// Complete here: the RefPtr member releases it wherever a subclass is destroyed.
#include "engine/events/EventListener.h"
#include "ui/ModalLayer.h"

namespace Game {

class PopupLayer : public ModalLayer {
public:
    static constexpr uint8_t kDimmedOpacity = 150;
    static constexpr float kOpenTime = 0.4f, kCloseTime = 0.2f;
    static constexpr float kClosedPanelScale = 0.7f;

    // Calls the close callback (the first time only), then runs the close
    // animation and removes the layer. Later calls do nothing.
    void close();
    bool isClosing() const { return _closing; }
    // True from init until the opening animation has finished.
    bool isOpening() const { return _opening; }

    ~PopupLayer() override;
    void onExit() override;
    // Fills the window again and gives the panel the scale set now (setPanelScale,
    // else the GUI scale): an opening panel is shown as opened, a closing one goes
    // on closing. A subclass sets its panel's scale and place first, then calls
    // this, then places its own nodes.
    void layOutForWindow() override;

protected:
    PopupLayer() = default;
    // The colour the layer fades to as it opens (black at kDimmedOpacity unless
    // set; an opaque one hides the screen below); call it before initPopup.
    void setDimmedColour(const engine::Color4B& colour) { _dimmed = colour; }
    // `panel` (a child of this layer, or null) is what scales in and out; the layer
    // itself is a transparent black ModalLayer that dims to kDimmedOpacity.
    bool initPopup(engine::Node* panel, std::function<void()> onClose);
    // Sets or replaces the callback that close() calls once.
    void setCloseCallback(std::function<void()> onClose) { _onClose = std::move(onClose); }
    // Runs before the close animation starts, after the callback; subclasses stop
    // their sounds and schedules here.
    virtual void onClosing() {}
    // Shows the popup as it stands once opened, without the animation (a screen
    // that takes the place of another of its kind); call it right after initPopup.
    void openAtOnce();
    engine::Node* getPanel() const { return _panel; }
    // The scale the panel opens to: g, or the one set before initPopup (a panel
    // fitted into the window by ScreenLayout::popupScale).
    void setPanelScale(float scale) { _panelScale = scale; }
    float getPanelScale() const;

private:
    void setInputShield(bool on);

    std::function<void()> _onClose;
    engine::Node* _panel = nullptr;  // child
    engine::Color4B _dimmed{0, 0, 0, kDimmedOpacity};
    // While shown, a fixed-priority listener in front of everything that swallows
    // touches beginning during the animations.
    engine::RefPtr<engine::EventListenerTouchOneByOne> _shield;
    float _panelScale = 0;  // 0: the GUI scale
    bool _opening = false;
    bool _closing = false;
};

}  // namespace Game
