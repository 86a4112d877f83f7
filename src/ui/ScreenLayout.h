// Game::ScreenLayout: the one rule every screen follows to sit in a window of any
// size and shape (4:3 tablets to 21:9 phones, portrait browser windows), so that no
// screen does its own window arithmetic.
//
// - The GUI scale g (window height / 800) sizes controls; at 2:1 the design frame
//   of 1600 x 800 g fills the window exactly and every rule below gives back the
//   design's own places.
// - A background covers the whole window: scaled to fill and centred, cropping what
//   lies outside rather than leaving bands.
// - A popup fits inside the visible window with a margin: never larger than g, and
//   smaller where the window is too narrow or too low for it.
// - Controls anchor to the corners and edges of the visible window (the window less
//   the safe margins), never to a 2:1 frame.
// - Rows of cards and columns of pieces spread over the visible width: a fraction
//   of the width is a fraction of the visible width.
//
// A window resized while screens are open: every node of the running scene that is
// a WindowShaped places its nodes again by the same rule (layOutForWindow), parents
// before their children, and keeps its state (scroll, progress, pieces placed).
//
// The safe margins are one setting (window pixels, zero by default, as a desktop
// window has no rounded corners or browser chrome over it).
#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Game {

struct SafeMargins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A screen, popup or widget that places its nodes by the rule and follows the
// window when its size changes.
class WindowShaped {
public:
    // Places the nodes again for the window as it is now; the state stays.
    virtual void layOutForWindow() = 0;

protected:
    ~WindowShaped() = default;
};

class ScreenLayout {
public:
    // Asks every WindowShaped node under `root` (itself included), parents first,
    // to lay itself out for the window as it is now.
    static void layOutTree(engine::Node* root);

    static void setSafeMargins(const SafeMargins& margins);
    static const SafeMargins& getSafeMargins();

    // The window's size and the part of it that is safe to draw controls in
    // (window pixels, origin bottom-left).
    static engine::Size windowSize();
    static engine::Rect visibleRect();

    // The scale that makes `picture` (its own pixels) cover `window`.
    static float coverScale(const engine::Size& picture, const engine::Size& window);
    // Makes `background`, centred in the window at the GUI scale, cover the window.
    // Its children keep their scale and places: where the picture at the GUI scale
    // would leave bands, the picture is drawn by a larger copy behind them.
    static void coverWindow(engine::Sprite* background);

    // The scale at which a panel of `size` design pixels fits inside the visible
    // window, `margin` design pixels (times g) from each edge; at most g.
    static float popupScale(const engine::Size& size, float margin);
    static float popupScale(const engine::Size& size, float margin, const engine::Size& window,
                            const engine::Rect& visible);

    // The window point `margin` design pixels (times g) in from the corner or edge
    // of the visible window named by `corner` ((1, 1) top right, (0.5, 0) bottom
    // middle, ...).
    static engine::Vec2 anchorPoint(const engine::Vec2& corner, float margin);
    static engine::Vec2 anchorPoint(const engine::Vec2& corner, float margin,
                                    const engine::Rect& within);
    // Puts `node` (already parented and scaled) at that point with `corner` as its
    // anchor, whatever its parent's transform.
    static void anchorToWindow(engine::Node* node, const engine::Vec2& corner, float margin);

    // Shrinks `node` about the visible window's centre just enough that `reach` (a
    // box in the node's own space: an animal and the poses it takes) lies inside
    // the visible window; a node that fits already is left as it is.
    static void keepInside(engine::Node* node, const engine::Rect& reach);

    // The window x of a fraction of the visible width.
    static float spreadX(float fraction);
};

}  // namespace Game
