// Characters set once and kept, for labels whose text changes all the time (a
// count-down, a score): each character of a style is set by TextRasterizer alone,
// outline and all, into a strip texture of that style, and such a label draws its
// text as one quad per character from the strip instead of setting the whole
// text again.
//
// A strip holds at most kMaxGlyphs characters and the atlas at most kMaxStyles
// strips (the one used longest ago goes first), so it cannot grow without bound.
// Engine thread only.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextStyle.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr size_t kMaxGlyphs = 48;
    static constexpr size_t kMaxStyles = 16;

    struct Glyph {
        int x = 0, width = 0, height = 0;  // where it lies in the strip, in pixels
        int missing = 0;                   // 1 when no installed font has it
    };
    struct Strip {
        TextStyle style;
        RefPtr<Texture2D> texture;
        std::unordered_map<std::string, Glyph> glyphs;  // by UTF-8 character
        int width = 0, height = 0;
    };

    static GlyphAtlas& shared();

    // The strip of `style` (its box and fitting ignored) with every character of
    // `text` in it, set now where missing; null when they do not fit in one strip.
    Strip* stripFor(const std::string& text, const TextStyle& style);
    // The characters of `text`, one UTF-8 sequence each.
    static std::vector<std::string> characters(const std::string& text);

    size_t stripCount() const { return _strips.size(); }
    void clear() { _strips.clear(); }

private:
    bool add(Strip& strip, const std::string& character);

    std::list<Strip> _strips;  // the one used last first
};

}  // namespace engine
