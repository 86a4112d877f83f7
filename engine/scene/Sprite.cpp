/*
 * Draws a rectangle of a texture as one quad over the node's content size. The factories and
 * setters lead to setTextureRect(), which stores the rectangle, resets the content size to match
 * and drops the cached sprite frame. draw() then turns the pixel rectangle into texture
 * coordinates. A sprite frame is just another way to supply a texture and rectangle.
 */
#include "engine/scene/Sprite.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// Falls back to the cache's error texture when the file gives none, so the file-based factories
// and setTexture() share one failure path.
Texture2D* loadOrError(const std::string& file) {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->addImage(file)) return texture;
    log("Sprite: cannot load %s, showing the error image", file.c_str());
    return cache->getErrorTexture();
}
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() = default;

bool Sprite::init(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    // The texture is assigned directly, not through setTexture(), which would select the whole
    // image instead of the given rectangle.
    _texture = texture;
    setTextureRect(rect);
    return true;
}

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createWithTexture(loadOrError(file)); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(loadOrError(file), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gives an empty rectangle and so a sprite of zero size.
    return createWithTexture(texture,
                             texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return engine::create<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return create();
    return createWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& file) { setTexture(loadOrError(file)); }

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    // This overwrites a content size set earlier; to stretch a sprite, set its size after the
    // texture or rectangle.
    setContentSize(rect.size);
    _frame.reset();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current image in place, unlike createWithSpriteFrame(), which makes an empty
    // sprite from it.
    if (!frame) return;
    _texture = frame->getTexture();
    setTextureRect(frame->getRect());
    // Stored last because setTextureRect() clears _frame.
    _frame = frame;
}

SpriteFrame* Sprite::getSpriteFrame() {
    // The frame is built on first request and kept until the rectangle is set again; without a
    // texture the result is null.
    if (!_frame && _texture) _frame = SpriteFrame::createWithTexture(_texture, _rect);
    return _frame;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const DrawState& state) {
    if (!_texture) return;
    Color4B color(state.color, uint8_t(std::lround(state.opacity * 255)));
    // Opacity below about 0.002 rounds to alpha 0, so the quad is skipped.
    if (color.a == 0) return;
    float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    // A rectangle at (64, 0) of 32 x 32 in a 128 x 64 texture gives u from 0.5 to 0.75 and v from
    // 0 to 0.5.
    float u0 = _rect.getMinX() / tw, u1 = _rect.getMaxX() / tw;
    float vTop = _rect.getMinY() / th, vBottom = _rect.getMaxY() / th;
    // Flipping swaps texture coordinates, not corners, so the node's geometry and anchor stay as
    // they are.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vTop, vBottom);
    const Size& size = getContentSize();
    Vertex corners[4] = {
        {nodeToWorld.apply({0, 0}), color, {u0, vBottom}},
        {nodeToWorld.apply({size.width, 0}), color, {u1, vBottom}},
        {nodeToWorld.apply({0, size.height}), color, {u0, vTop}},
        {nodeToWorld.apply({size.width, size.height}), color, {u1, vTop}},
    };
    renderer.drawQuad(_texture, corners);
}

bool Sprite::drawCovers(const AffineTransform& toWorld, const DrawState& state,
                        const Rect& target) const {
    // Alpha is rounded as in draw(), so the answer matches what is drawn; a texture that is not
    // opaque gives false whatever the opacity.
    return _texture && std::lround(state.opacity * 255) == 255 && _texture->isOpaque() &&
           rectCovers(toWorld, getContentSize(), target);
}

}  // namespace engine
