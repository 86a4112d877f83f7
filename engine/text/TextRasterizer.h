// Sets a text into RGBA pixels: font fallback per character, shaping per run of one
// script (HarfBuzz through SDL_ttf), line breaking, alignment and outline.
//
// Right-to-left text arrives already in visual order (the game reverses Arabic
// strings for a left-to-right renderer): its code points are drawn in the order
// given, and an Arabic run is shaped from its logical order so that every letter
// takes the form its visual neighbours call for.
//
// Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine {

struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top
    // The lines as broken, without trailing spaces, and their drawn widths.
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    // Characters no installed font has (each drawn as one box).
    int missingGlyphs = 0;
    // The rectangle the set lines take (pixels from the image's top left, outline
    // included): inside a box larger than the text, past it where the box cuts text.
    int textX = 0, textY = 0, textWidth = 0, textHeight = 0;
    // The size the text was set in: the style's own, or smaller to fit its box.
    float fontSize = 0;
};

class TextRasterizer {
public:
    // Images are cut at this size in either direction (with a log line).
    static constexpr int kMaxSide = 4096;

    static TextImage render(const std::string& utf8, const TextStyle& style);
};

}  // namespace engine
