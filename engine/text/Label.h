// A system-font label: a text set by TextRasterizer into one texture.
//
// The texture is rebuilt only when something it shows changes (text, font, size,
// box, alignment, text colour, outline), and then at the latest when the label is
// drawn or its size is asked for. The node's own colour and opacity tint the
// finished texture, so blinking or fading a label costs no rebuild.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Texture2D;

class Label : public Node {
public:
    static Label* create();
    // `dimensions` 0 x 0: the text's own size; a width wraps the text to it.
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    std::string getDescription() const override { return "Label"; }
    std::string getDumpText() const override { return _text; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _style.fontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _style.fontSize; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(_style.width, _style.height); }
    void setWidth(float width) { setDimensions(width, _style.height); }
    void setHeight(float height) { setDimensions(_style.width, height); }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) {
        setAlignment(hAlignment, _style.vAlign);
    }
    void setVerticalAlignment(TextVAlignment vAlignment) {
        setAlignment(_style.hAlign, vAlignment);
    }
    // Fit-to-box mode: the text shrinks from the label's size down to `minFontSize`
    // until it fits the box (both its width and height set), wrapping to at most
    // `maxLines` lines (0: the lines the height holds). Below the smallest size the
    // box cuts the text as usual. A smallest size of 0 turns the mode off.
    void setFitToBox(float minFontSize, int maxLines = 0);
    void disableFitToBox() { setFitToBox(0, 0); }
    bool isFitToBox() const { return _style.minFontSize > 0; }
    // The size the text is set in: the label's own, or the smaller one that fits.
    float getFittedFontSize() const;
    // Where the lines are set in the label's own space (origin bottom left), outline
    // included: past the box where it cuts them; an empty rectangle for an empty label.
    Rect getTextRect() const;

    TextHAlignment getHorizontalAlignment() const { return _style.hAlign; }
    TextVAlignment getVerticalAlignment() const { return _style.vAlign; }

    // The colour the glyphs are set in (its alpha included); white by default.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _style.color; }
    // An outline of `width` pixels around every glyph; the label grows by it on
    // every side when it has no fixed box.
    void enableOutline(const Color4B& color, int width = 1);
    void disableOutline();
    void disableEffect() { disableOutline(); }
    int getOutlineSize() const { return _style.outlineWidth; }
    const Color4B& getOutlineColor() const { return _style.outlineColor; }

    const TextStyle& getTextStyle() const { return _style; }

    // For a text that changes every frame (a count-down): a one-line text with no
    // box is drawn from characters set once and kept (GlyphAtlas), one quad each,
    // instead of being set whole again at every change. Off by default.
    void setReusesGlyphs(bool on);
    bool reusesGlyphs() const { return _reuseGlyphs; }

    // Setting a size is setting the label's box.
    void setContentSize(const Size& size) override { setDimensions(size.width, size.height); }
    const Size& getContentSize() const override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;

    // The texture as of now (rebuilt first when stale); null for an empty label,
    // and for one drawn from kept characters.
    Texture2D* getTexture() const;
    // How often the texture was set; tests and benchmarks watch it.
    unsigned getRebuildCount() const { return _rebuilds; }
    // The lines as broken at the last rebuild.
    const std::vector<std::string>& getLines() const;
    // Characters no installed font has, at the last rebuild.
    int getMissingGlyphCount() const;

protected:
    Label();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void markDirty() {
        _dirty = true;
        markDrawChanged();
    }

private:
    void rebuild() const;
    bool rebuildFromGlyphs() const;

    std::string _text;
    TextStyle _style;
    // The texture follows the text lazily, so even const readers may rebuild it.
    mutable RefPtr<Texture2D> _texture;
    mutable Size _textSize;
    mutable std::vector<std::string> _lines;
    mutable int _missing = 0;
    mutable float _fittedSize = 0;
    mutable Rect _textRect;
    mutable bool _dirty = true;
    bool _reuseGlyphs = false;
    // Drawn from kept characters: their strip and, for each, where it lies in
    // the strip and where it goes in the label (pixels).
    struct GlyphQuad {
        int from = 0, width = 0, at = 0;
    };
    mutable RefPtr<Texture2D> _glyphStrip;
    mutable std::vector<GlyphQuad> _glyphQuads;
    mutable unsigned _rebuilds = 0;
};

}  // namespace engine
