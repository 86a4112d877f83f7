#include "ui/ScreenLayout.h"

#include <algorithm>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
SafeMargins safeMargins;
// The larger copy that covers the window behind a background's children.
constexpr int kCoverTag = 0x636f76;
constexpr int kCoverZOrder = -1000;
// Half a pixel: a picture this close to the window's edge leaves no band.
constexpr float kPixelSlack = 0.5f;
}  // namespace

void ScreenLayout::layOutTree(engine::Node* root) {
    if (!root) return;
    // Held while it lays out: a node may drop children of its own as it does.
    engine::RefPtr<engine::Node> keep(root);
    if (auto* shaped = dynamic_cast<WindowShaped*>(root)) shaped->layOutForWindow();
    std::vector<engine::RefPtr<engine::Node>> children(root->getChildren().begin(),
                                                       root->getChildren().end());
    for (const auto& child : children)
        if (child->getParent() == root) layOutTree(child.get());
}

void ScreenLayout::setSafeMargins(const SafeMargins& margins) {
    safeMargins = {std::max(0.0f, margins.left), std::max(0.0f, margins.right),
                   std::max(0.0f, margins.top), std::max(0.0f, margins.bottom)};
}

const SafeMargins& ScreenLayout::getSafeMargins() { return safeMargins; }

engine::Size ScreenLayout::windowSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Rect ScreenLayout::visibleRect() {
    engine::Size win = windowSize();
    // Margins larger than the window leave its middle point.
    float left = std::min(safeMargins.left, win.width / 2);
    float right = std::min(safeMargins.right, win.width / 2);
    float bottom = std::min(safeMargins.bottom, win.height / 2);
    float top = std::min(safeMargins.top, win.height / 2);
    return {left, bottom, win.width - left - right, win.height - bottom - top};
}

float ScreenLayout::coverScale(const engine::Size& picture, const engine::Size& window) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    return std::max(window.width / picture.width, window.height / picture.height);
}

void ScreenLayout::coverWindow(engine::Sprite* background) {
    if (!background) return;
    float g = ViewSettings::getGuiScale();
    engine::Size win = windowSize();
    background->setPosition(win.width / 2, win.height / 2);
    // Laid out again for a new window: the picture goes back to the background
    // first (unless it was given a new one), and a copy is made again if this
    // window needs one.
    if (auto* old = dynamic_cast<engine::Sprite*>(background->getChildByTag(kCoverTag))) {
        if (!background->getTexture()) {
            background->setTexture(old->getTexture());
            background->setTextureRect(old->getTextureRect());
        }
        old->removeFromParent();
    }
    engine::Texture2D* texture = background->getTexture();
    engine::Size size = background->getContentSize();
    if (!texture || g <= 0) return;
    if (size.width * g >= win.width - kPixelSlack && size.height * g >= win.height - kPixelSlack)
        return;  // at the GUI scale it covers the window already
    auto* cover = engine::Sprite::createWithTexture(texture, background->getTextureRect());
    if (!cover) return;
    cover->setTag(kCoverTag);
    cover->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cover->setPosition(size.width / 2, size.height / 2);
    cover->setScale(coverScale(size, win) / g);
    background->addChild(cover, kCoverZOrder);
    // The background keeps its size, so its children keep their places, and draws
    // nothing of its own: the copy shows its picture.
    background->setTexture(static_cast<engine::Texture2D*>(nullptr));
    background->setContentSize(size);
}

float ScreenLayout::popupScale(const engine::Size& size, float margin) {
    return popupScale(size, margin, windowSize(), visibleRect());
}

float ScreenLayout::popupScale(const engine::Size& size, float margin, const engine::Size& window,
                               const engine::Rect& visible) {
    float g = window.height / ViewSettings::getDesignResolution().height;
    if (size.width <= 0 || size.height <= 0) return g;
    float inset = 2 * margin * g;
    float fit = std::min((visible.size.width - inset) / size.width,
                         (visible.size.height - inset) / size.height);
    return std::max(0.0f, std::min(g, fit));
}

engine::Vec2 ScreenLayout::anchorPoint(const engine::Vec2& corner, float margin) {
    return anchorPoint(corner, margin, visibleRect());
}

engine::Vec2 ScreenLayout::anchorPoint(const engine::Vec2& corner, float margin,
                                       const engine::Rect& within) {
    float inset = margin * ViewSettings::getGuiScale();
    // A corner's coordinate of 0 or 1 keeps the margin from that edge; one between
    // (the middle of an edge) is a share of the width or height.
    auto along = [inset](float share, float start, float length) {
        if (share <= 0) return start + inset;
        if (share >= 1) return start + length - inset;
        return start + share * length;
    };
    return {along(corner.x, within.getMinX(), within.size.width),
            along(corner.y, within.getMinY(), within.size.height)};
}

void ScreenLayout::anchorToWindow(engine::Node* node, const engine::Vec2& corner, float margin) {
    if (!node) return;
    node->setAnchorPoint(corner);
    engine::Vec2 point = anchorPoint(corner, margin);
    engine::Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(point) : point);
}

void ScreenLayout::keepInside(engine::Node* node, const engine::Rect& reach) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent || reach.size.width <= 0 || reach.size.height <= 0) return;
    engine::Vec2 low = node->convertToWorldSpace(reach.origin);
    engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(reach.getMaxX(), reach.getMaxY()));
    engine::Rect visible = visibleRect();
    engine::Vec2 centre(visible.getMidX(), visible.getMidY());
    float fit = 1;
    // How far the box reaches past the centre on one side, against the room there.
    auto limit = [&fit](float reachFromCentre, float room) {
        if (reachFromCentre > room && reachFromCentre > 0)
            fit = std::min(fit, std::max(0.0f, room) / reachFromCentre);
    };
    limit(high.x - centre.x, visible.getMaxX() - centre.x);
    limit(centre.x - low.x, centre.x - visible.getMinX());
    limit(high.y - centre.y, visible.getMaxY() - centre.y);
    limit(centre.y - low.y, centre.y - visible.getMinY());
    if (fit >= 1) return;
    engine::Vec2 pivot = parent->convertToNodeSpace(centre);
    node->setPosition(pivot + (node->getPosition() - pivot) * fit);
    node->setScale(node->getScale() * fit);
}

float ScreenLayout::spreadX(float fraction) {
    engine::Rect visible = visibleRect();
    return visible.getMinX() + fraction * visible.size.width;
}

}  // namespace Game
