/*
 * Keeps a text with its style and turns them into pixels only when a reader or draw needs them.
 * Setters compare, store and mark the label dirty; the getters for measured results and draw call
 * rebuild first if it is. A rebuild tries the shared glyph strip and otherwise has the whole text
 * set into the label's own texture, leaving one of the two sources in place, or neither when there
 * is nothing to show. draw picks its path by which source is there.
 */
#include "engine/text/Label.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

Label::Label() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Label::~Label() = default;

Label* Label::create() { return engine::create<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    // The fields are written directly, without markDirty, because a new label starts out dirty.
    Label* label = create();
    label->_style.fontName = font;
    label->_style.fontSize = fontSize;
    label->_style.width = dimensions.width;
    label->_style.height = dimensions.height;
    label->_style.hAlign = hAlignment;
    label->_style.vAlign = vAlignment;
    label->_text = text;
    return label;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    markDirty();
}

void Label::setSystemFontName(const std::string& font) {
    if (font == _style.fontName) return;
    _style.fontName = font;
    markDirty();
}

void Label::setSystemFontSize(float size) {
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    markDirty();
}

void Label::setDimensions(float width, float height) {
    // Clamping comes before the comparison, so a negative size on a label without a box counts as
    // no change.
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == _style.width && height == _style.height) return;
    _style.width = width;
    _style.height = height;
    markDirty();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _style.vAlign); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _style.hAlign && vAlignment == _style.vAlign) return;
    _style.hAlign = hAlignment;
    _style.vAlign = vAlignment;
    markDirty();
}

void Label::setFitToBox(float minFontSize, int maxLines) {
    minFontSize = std::max(0.0f, minFontSize);
    // With the mode off the line limit is dropped too, so (0, 5) equals (0, 0) and causes no
    // rebuild.
    maxLines = minFontSize > 0 ? std::max(0, maxLines) : 0;
    if (minFontSize == _style.minFontSize && maxLines == _style.maxLines) return;
    _style.minFontSize = minFontSize;
    _style.maxLines = maxLines;
    markDirty();
}

float Label::getFittedFontSize() const {
    if (_dirty) rebuild();
    // The rasterizer returns before it records a size when no font opens; without a positive size
    // the label's own is reported.
    return _fittedSize > 0 ? _fittedSize : _style.fontSize;
}

Rect Label::getTextRect() const {
    if (_dirty) rebuild();
    return _textRect;
}

void Label::setTextColor(const Color4B& color) {
    if (color == _style.color) return;
    _style.color = color;
    markDirty();
}

void Label::enableOutline(const Color4B& color, int width) {
    width = std::max(0, width);
    if (color == _style.outlineColor && width == _style.outlineWidth) return;
    _style.outlineColor = color;
    _style.outlineWidth = width;
    markDirty();
}

void Label::disableOutline() {
    if (_style.outlineWidth == 0) return;
    _style.outlineWidth = 0;
    markDirty();
}

void Label::setReusesGlyphs(bool on) {
    if (_reuseGlyphs == on) return;
    _reuseGlyphs = on;
    markDirty();
}

// Lays the text out from single characters; false means the caller must set it whole. Boxes,
// fitting and line feeds are refused because the strip's characters are set without them, and a
// strip that cannot take every character is refused as well.
bool Label::rebuildFromGlyphs() const {
    bool oneLine = _text.find('\n') == std::string::npos;
    if (!_reuseGlyphs || !oneLine || _text.empty() || _style.width > 0 || _style.height > 0 ||
        _style.minFontSize > 0)
        return false;
    GlyphAtlas::Strip* strip = GlyphAtlas::shared().stripFor(_text, _style);
    if (!strip) return false;
    // Each character's picture has the outline on both sides; next to each other
    // they share it, as in a text set whole.
    int overlap = 2 * std::max(0, _style.outlineWidth), at = 0, missing = 0;
    _glyphQuads.clear();
    for (const std::string& character : GlyphAtlas::characters(_text)) {
        // The lookup cannot miss: stripFor split the same text with the same function and added
        // each character.
        const GlyphAtlas::Glyph& glyph = strip->glyphs.at(character);
        if (!_glyphQuads.empty()) at -= overlap;
        _glyphQuads.push_back({glyph.x, glyph.width, at});
        at += glyph.width;
        missing += glyph.missing;
    }
    // This reference keeps the texture alive after the atlas drops the strip. Clearing _texture is
    // what makes draw take the strip path.
    _glyphStrip = strip->texture;
    _texture.reset();
    _textSize = Size(float(at), float(strip->height));
    _lines = {_text};
    _missing = missing;
    _fittedSize = _style.fontSize;
    _textRect = Rect(0, 0, float(at), float(strip->height));
    return true;
}

void Label::rebuild() const {
    _dirty = false;
    ++_rebuilds;
    if (rebuildFromGlyphs()) return;
    // Without this, a text that became empty would still be drawn from the old strip, since draw
    // uses it whenever there is no texture.
    _glyphStrip.reset();
    _glyphQuads.clear();
    TextImage image = TextRasterizer::render(_text, _style);
    _textSize = Size(float(image.width), float(image.height));
    _lines = std::move(image.lines);
    _missing = image.missingGlyphs;
    _fittedSize = image.fontSize;
    // The image counts y downwards and the label upwards: in an image 40 high, text at 2 and 30
    // high gets y = 40 - 2 - 30 = 8. The y is negative where the box cuts the text's bottom.
    _textRect = Rect(float(image.textX), float(image.height - image.textY - image.textHeight),
                     float(image.textWidth), float(image.textHeight));
    if (image.width <= 0 || image.height <= 0) {
        _texture.reset();
        return;
    }
    // An existing texture object is refilled in place, even when the size changes.
    if (_texture) {
        _texture->updatePixels(image.width, image.height, std::move(image.rgba));
    } else {
        _texture = Texture2D::createWithPixels(image.width, image.height, std::move(image.rgba));
    }
}

// The reference is to the label's own field, so a later rebuild changes the value behind it.
const Size& Label::getContentSize() const {
    if (_dirty) rebuild();
    return _textSize;
}

Texture2D* Label::getTexture() const {
    if (_dirty) rebuild();
    return _texture;
}

const std::vector<std::string>& Label::getLines() const {
    if (_dirty) rebuild();
    return _lines;
}

int Label::getMissingGlyphCount() const {
    if (_dirty) rebuild();
    return _missing;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const DrawState& state) {
    // This call comes first because it may rebuild, which settles the strip, the quads and the
    // size used below.
    Texture2D* texture = getTexture();
    // The text colour is already in the pixels; this is only the node's tint. An opacity of 0.5
    // gives 127.5, rounded to 128.
    Color4B color(state.color, uint8_t(std::lround(state.opacity * 255)));
    if (color.a == 0) return;
    if (!texture && _glyphStrip) {
        // The strip may have grown since: its coordinates are read now.
        float stripWidth = float(_glyphStrip->getPixelsWide()), h = _textSize.height;
        for (const GlyphQuad& quad : _glyphQuads) {
            float x0 = float(quad.at), x1 = float(quad.at + quad.width);
            // A character at 50 in a strip 200 wide starts at u = 0.25; once the strip is 400
            // wide, the same pixel is at 0.125.
            float u0 = float(quad.from) / stripWidth,
                  u1 = float(quad.from + quad.width) / stripWidth;
            Vertex corners[4] = {
                {nodeToWorld.apply({x0, 0}), color, {u0, 1}},
                {nodeToWorld.apply({x1, 0}), color, {u1, 1}},
                {nodeToWorld.apply({x0, h}), color, {u0, 0}},
                {nodeToWorld.apply({x1, h}), color, {u1, 0}},
            };
            renderer.drawQuad(_glyphStrip, corners);
        }
        return;
    }
    if (!texture) return;
    const float w = _textSize.width, h = _textSize.height;
    // The label's y = 0 is its bottom edge, which takes v = 1, the image's last row.
    Vertex corners[4] = {
        {nodeToWorld.apply({0, 0}), color, {0, 1}},
        {nodeToWorld.apply({w, 0}), color, {1, 1}},
        {nodeToWorld.apply({0, h}), color, {0, 0}},
        {nodeToWorld.apply({w, h}), color, {1, 0}},
    };
    renderer.drawQuad(texture, corners);
}

}  // namespace engine
