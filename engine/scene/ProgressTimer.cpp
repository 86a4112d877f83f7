/*
 * Draws a cropped part of a sprite as a bar. The setters clamp their input, getVisibleRect() turns
 * the percentage, midpoint and change rates into a rectangle in node space, and draw() maps that
 * rectangle back onto the sprite's texture rectangle and submits one quad. The sprite serves as a
 * source of texture, tint and opacity; its own draw() is not called.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return engine::create<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    // The size is taken at this moment, so if the sprite is resized later the bar keeps the old
    // size until setSprite() is called again.
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN needs its own test because std::clamp would return it unchanged and it would spread into
    // the visible rectangle.
    _percentage = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
    markDrawChanged();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    markDrawChanged();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    markDrawChanged();
}

Rect ProgressTimer::getVisibleRect() const {
    const Size& size = getContentSize();
    const float shown = _percentage / 100;
    // Along each direction the shown share is 1 - rate * (1 - percentage), placed so
    // that the midpoint stays where it is.
    auto span = [&](float rate, float mid, float length, float* start) {
        // With rate 1, midpoint 0.5, 25 percent and length 200, share is 0.25, the start is 0.5 *
        // 0.75 * 200 = 75 and the span is 50 long, so the bar covers 75 to 125.
        float share = 1 - rate * (1 - shown);
        *start = mid * (1 - share) * length;
        return share * length;
    };
    float x, y;
    float w = span(_barChangeRate.x, _midpoint.x, size.width, &x);
    float h = span(_barChangeRate.y, _midpoint.y, size.height, &y);
    return Rect(x, y, w, h);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                         const DrawState& state) {
    Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
    const Size& size = getContentSize();
    // Both sizes must be positive because u and v below divide by them.
    if (!texture || size.width <= 0 || size.height <= 0) return;
    const Rect shown = getVisibleRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    // The sprite's own tint counts too, as if it were drawn in the bar's place.
    const Color3B& own = _sprite->getColor();
    Color4B color(uint8_t(state.color.r * own.r / 255), uint8_t(state.color.g * own.g / 255),
                  uint8_t(state.color.b * own.b / 255),
                  uint8_t(std::lround(state.opacity * _sprite->getOpacity())));
    if (color.a == 0) return;

    const Rect& rect = _sprite->getTextureRect();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // The image is cropped, not squeezed: in a 100-wide node whose texture rectangle starts at 10
    // and is 100 wide, x = 25 reads image column 35.
    auto u = [&](float x) { return (rect.getMinX() + x / size.width * rect.size.width) / tw; };
    // Node y runs up from the sprite's bottom edge; texture rows run down from its top.
    auto v = [&](float y) { return (rect.getMaxY() - y / size.height * rect.size.height) / th; };
    const float x0 = shown.getMinX(), x1 = shown.getMaxX(), y0 = shown.getMinY(),
                y1 = shown.getMaxY();
    Vertex corners[4] = {
        {nodeToWorld.apply({x0, y0}), color, {u(x0), v(y0)}},
        {nodeToWorld.apply({x1, y0}), color, {u(x1), v(y0)}},
        {nodeToWorld.apply({x0, y1}), color, {u(x0), v(y1)}},
        {nodeToWorld.apply({x1, y1}), color, {u(x1), v(y1)}},
    };
    renderer.drawQuad(texture, corners);
}

}  // namespace engine
