/*
 * Sets characters one at a time and packs their pictures side by side into one texture per style.
 * stripFor finds or makes the strip, moves it to the front of the list and has add append what it
 * lacks. Pictures already in a strip never move, so pixel offsets a label has stored stay good
 * while the strip grows.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/text/TextRasterizer.h"

namespace engine {

namespace {
// The style a character is set in alone: no box, no fitting.
TextStyle looseStyle(TextStyle style) {
    style.width = style.height = 0;
    style.minFontSize = 0;
    style.maxLines = 0;
    style.hAlign = TextHAlignment::LEFT;
    style.vAlign = TextVAlignment::TOP;
    return style;
}
}  // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

std::vector<std::string> GlyphAtlas::characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so
        // three. The clamp below handles a sequence cut off by the text's end.
        size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

GlyphAtlas::Strip* GlyphAtlas::stripFor(const std::string& text, const TextStyle& style) {
    TextStyle loose = looseStyle(style);
    auto it = std::find_if(_strips.begin(), _strips.end(),
                           [&](const Strip& strip) { return strip.style == loose; });
    if (it == _strips.end()) {
        // A label still drawing from the dropped strip holds its own reference to the texture.
        if (_strips.size() >= kMaxStyles) _strips.pop_back();
        _strips.emplace_front();
        _strips.front().style = loose;
    } else if (it != _strips.begin()) {
        _strips.splice(_strips.begin(), _strips, it);
    }
    Strip& strip = _strips.front();
    // Characters added before one fails stay in the strip for later texts.
    for (const std::string& character : characters(text))
        if (!strip.glyphs.count(character) && !add(strip, character)) return nullptr;
    return &strip;
}

bool GlyphAtlas::add(Strip& strip, const std::string& character) {
    if (strip.glyphs.size() >= kMaxGlyphs || character == "\n") return false;
    TextImage image = TextRasterizer::render(character, strip.style);
    if (image.width <= 0 || image.height <= 0) return false;
    if (strip.height != 0 && image.height != strip.height) return false;  // another line height
    int width = strip.width + image.width;
    if (width > TextRasterizer::kMaxSide) return false;
    // The strip grows to the right: the old pixels, then the new character.
    std::vector<uint8_t> pixels(size_t(width) * size_t(image.height) * 4, 0);
    // The row length changes, so rows are copied singly: with 30 pixels held and 12 new, row 2
    // moves from pixel 60 to pixel 84.
    for (int row = 0; row < image.height; ++row) {
        uint8_t* out = &pixels[size_t(row) * size_t(width) * 4];
        if (strip.texture && strip.width > 0)
            std::memcpy(out, &strip.texture->getPixels()[size_t(row) * size_t(strip.width) * 4],
                        size_t(strip.width) * 4);
        std::memcpy(out + size_t(strip.width) * 4,
                    &image.rgba[size_t(row) * size_t(image.width) * 4], size_t(image.width) * 4);
    }
    if (strip.texture)
        strip.texture->updatePixels(width, image.height, std::move(pixels));
    else
        strip.texture = Texture2D::createWithPixels(width, image.height, std::move(pixels));
    // The old width is the new character's x, so it is stored before strip.width advances.
    strip.glyphs[character] = {strip.width, image.width, image.height, image.missingGlyphs};
    strip.width = width;
    strip.height = image.height;
    return true;
}

}  // namespace engine
