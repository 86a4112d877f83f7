// How a text is set: font, size, box, alignment, colours and outline. Shared by the
// rasteriser and the label node.
#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    // A file name ("arial.ttf"): looked up under the assets' fonts/ folder first,
    // then among the system's metric-compatible fonts.
    std::string fontName = "arial.ttf";
    float fontSize = 12;  // em size in pixels
    // The box: a width above 0 wraps lines to it, a height above 0 fixes the height
    // (text beyond it is cut). 0 means the text's own size.
    float width = 0, height = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    Color4B color = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    int outlineWidth = 0;  // pixels around every glyph; 0 for none
    // Fit to the box: with a smallest size above 0, the text is set at the largest
    // size down to it at which it fits the box's width and height, in at most
    // `maxLines` lines (0: as many as the height holds), keeping words whole where
    // any such size does.
    float minFontSize = 0;
    int maxLines = 0;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
