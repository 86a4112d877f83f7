/*
 * Stretches an image over the node's content size as a 3 x 3 grid of cells. Texture, insets and
 * the scale9 switch are just stored by their setters; getCapInsets() resolves the insets against
 * the current image, and draw() asks it again for each mesh. Setting a texture resets the content
 * size, so a panel size has to be set after it.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Scale9Sprite::~Scale9Sprite() = default;

Scale9Sprite* Scale9Sprite::create() { return engine::create<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setTexture(file);
    // The insets can follow the texture or precede it, as they are stored raw and fitted to the
    // image when getCapInsets() is called.
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setTexture(texture);
    sprite->setCapInsets(capInsets);
    return sprite;
}

void Scale9Sprite::setTexture(const std::string& file) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(file);
    if (!texture) {
        log("Scale9Sprite: cannot load %s, showing the error image", file.c_str());
        // The error texture goes through the same path as a loaded one, so the node then takes the
        // error image's size.
        texture = cache->getErrorTexture();
    }
    setTexture(texture);
}

void Scale9Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    // A new image brings its own size, as a sprite's does; callers set a panel
    // size afterwards.
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
    return _texture ? _texture->getContentSize() : Size::ZERO;
}

Rect Scale9Sprite::getCapInsets() const {
    Size size = getOriginalSize();
    // Both dimensions must be positive for the given insets to count; if either is zero the middle
    // third is used in both directions.
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0) {
        // Keep the centre inside the image whatever was asked for.
        float x = std::clamp(_capInsets.origin.x, 0.0f, size.width);
        // The origin is clamped first so that the remaining size below cannot be negative. In an
        // image 30 high, y = 20 with height 15 leaves a centre 10 high.
        float y = std::clamp(_capInsets.origin.y, 0.0f, size.height);
        return Rect(x, y, std::min(_capInsets.size.width, size.width - x),
                    std::min(_capInsets.size.height, size.height - y));
    }
    // Rounding down keeps the borders on whole pixels and gives the centre the rest: a width of 32
    // splits into 10, 12 and 10.
    float left = std::floor(size.width / 3), top = std::floor(size.height / 3);
    return Rect(left, top, size.width - 2 * left, size.height - 2 * top);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                        const DrawState& state) {
    if (!_texture) return;
    Color4B color(state.color, uint8_t(std::lround(state.opacity * 255)));
    const Size& size = getContentSize();
    if (color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const Size image = getOriginalSize();
    // With scale9 off the centre is the whole image, so the borders are 0 wide, the outer cells
    // collapse and the middle cell alone fills the node.
    const Rect centre = _scale9 ? getCapInsets() : Rect(0, 0, image.width, image.height);

    // Border widths in the image; in the node they shrink together when the panel
    // is smaller than its two borders.
    float left = centre.getMinX(), right = image.width - centre.getMaxX();
    float top = centre.getMinY(), bottom = image.height - centre.getMaxY();
    // Borders of 20 and 20 in a panel 30 wide give sx = 0.75, so each becomes 15 wide and the
    // middle column has no width. Without this the columns would overlap.
    float sx = left + right > size.width ? size.width / (left + right) : 1.0f;
    float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
    const float xs[4] = {0, left * sx, size.width - right * sx, size.width};
    const float ys[4] = {0, bottom * sy, size.height - top * sy, size.height};
    const float us[4] = {0, left / image.width, centre.getMaxX() / image.width, 1};
    // Texture rows run from the top; node rows from the bottom.
    const float vs[4] = {1, centre.getMaxY() / image.height, top / image.height, 0};

    // Neighbouring cells share their grid points, so 16 vertices serve nine cells; 9 cells * 2
    // triangles * 3 corners make the 54 indices.
    Vertex vertices[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            vertices[j * 4 + i] = {nodeToWorld.apply({xs[i], ys[j]}), color, {us[i], vs[j]}};
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Rows are four vertices long, so the vertex above is 4 further on: for j = 1, i = 2
            // the corners are 6, 7, 10 and 11.
            int bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            for (int k : {bl, br, tl, tl, br, tr}) indices[n++] = k;
        }
    renderer.drawTriangles(_texture, vertices, 16, indices, n);
}

// Opacity is rounded just as in draw(), so 0.999 (254.7, rounded to 255) still counts as fully
// opaque.
bool Scale9Sprite::drawCovers(const AffineTransform& toWorld, const DrawState& state,
                              const Rect& target) const {
    // The nine parts fill the content rectangle.
    return _texture && std::lround(state.opacity * 255) == 255 && _texture->isOpaque() &&
           rectCovers(toWorld, getContentSize(), target);
}

}  // namespace engine
