// Game::EngagementPopupLayer: what the rating, review and other-apps popups share.
// Each is built for one of two modes, chosen at creation: in exit mode (the one the
// home screen's close button uses) every way of dismissing the popup ends the
// application; otherwise dismissing it only closes the popup.
//
// The popup's background sprite is its panel: scaled by the GUI scale, centred in
// the window, opening and closing with the popup animation while the layer fades to
// its fill colour. No touch reaches its controls while it opens (PopupLayer), so a
// quick second tap on the control that opened it does not dismiss it at once. The
// back key (on release) dismisses it too. Its links out of the game (products,
// rating, sharing, feedback) open only after a parent's 3-second hold
// (ParentalGate).
#pragma once

#include "core/TextureNames.h"
#include "engine/events/EventListener.h"
#include "ui/IconButtonType.h"
#include "ui/PopupLayer.h"

namespace engine {
class Sprite;
class Label;
}  // namespace engine

namespace Game {

class IconButton;

class EngagementPopupLayer : public PopupLayer {
public:
    bool isExitMode() const { return _exitMode; }
    engine::Sprite* getBackground() const { return _background; }

    // Exit mode: asks the engine's director to end the application. Otherwise:
    // closes the popup (once). Does nothing while mayDismiss() is false.
    void dismiss();
    // False once closing and, in exit mode, for an input in a quick series
    // (InputPace): the tap of a child who keeps tapping does not end the game.
    bool mayDismiss() const;

    void onExit() override;
    // The panel centred again at the GUI scale.
    void layOutForWindow() override;

protected:
    EngagementPopupLayer() = default;
    // `fill` is the colour the layer fades to; `background` becomes the panel.
    bool initEngagement(bool exitMode, const engine::Color4B& fill, TextureNames background);
    // The fill of the rating and review popups: opaque in exit mode, a dark veil
    // over the screen below otherwise.
    static engine::Color4B ratingFill(bool exitMode);
    // An icon button of `kind` whose click dismisses the popup.
    IconButton* createDismissButton(IconButtonType kind);
    // A localised label in the default font, centred in `box`, whose text shrinks
    // to fit it in at most `lines` lines.
    static engine::Label* createFittedLabel(const std::string& key, float size,
                                            const engine::Size& box, int lines);

private:
    bool _exitMode = false;
    engine::Sprite* _background = nullptr;  // child, the panel
};

}  // namespace Game
