// Sections: characters to faces and scripts; measuring pieces; line breaking;
// drawing coverage; composing colours.
#include "engine/text/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/UnicodeText.h"

namespace engine {
namespace {

using unicode::Script;

// A stretch of one paragraph set with one face in one script.
struct Piece {
    int face;
    Script script;
    std::u32string text;  // in the order given (visual order)
};

struct Paragraph {
    std::u32string text;
    std::vector<int> face;
    std::vector<Script> script;
    // Read right to left: held in visual order, its logical start is the text's end.
    bool rightToLeft = false;
};

// A paragraph in the order it is read, which is the order its lines are filled
// in: a right-to-left paragraph's logical i-th character is the visual (n-1-i)-th.
struct Reading {
    const Paragraph& p;
    size_t size() const { return p.text.size(); }
    char32_t at(size_t i) const {
        return p.rightToLeft ? p.text[p.text.size() - 1 - i] : p.text[i];
    }
    // The visual range of the logical range [begin, end).
    std::pair<size_t, size_t> visual(size_t begin, size_t end) const {
        if (!p.rightToLeft) return {begin, end};
        return {p.text.size() - end, p.text.size() - begin};
    }
};

struct Line {
    const Paragraph* paragraph;
    size_t begin, end;  // trailing spaces excluded
    int width = 0;
    int ascent = 0, descent = 0, height = 0, top = 0;
};

bool isStrong(Script s) { return s != Script::Common && s != Script::Inherited; }

class Setter {
public:
    explicit Setter(const TextStyle& style) : _style(style), _library(FontLibrary::getInstance()) {
        _outline = std::max(0, style.outlineWidth);
    }

    TextImage run(const std::string& utf8);

private:
    // Breaks and measures every paragraph at the current size; false when a word
    // had to be cut between its characters.
    bool layOut(const std::vector<Paragraph>& paragraphs, std::vector<Line>& lines, int& blockWidth,
                int& blockHeight);
    bool fitsBox(const std::vector<Line>& lines, int blockHeight) const;
    // The largest size from the style's own down to its smallest at which the text
    // fits the box (whole words first, then cut ones); the smallest when none does.
    void chooseFittingSize(const std::vector<Paragraph>& paragraphs);
    void setSize(float size) {
        if (size == _style.fontSize) return;
        _style.fontSize = size;
        _widths.clear();  // widths are per size
    }
    void chooseFaces(const std::u32string& all);
    Paragraph analyse(const std::u32string& text, int& missing);
    std::vector<Piece> pieces(const Paragraph& p, size_t begin, size_t end) const;
    // The text handed to the shaper and its direction.
    static std::string shaped(const Piece& piece, bool* rtl);
    void prepare(TTF_Font* font, const Piece& piece, bool rtl) const;
    int measure(const Piece& piece);
    int width(const Paragraph& p, size_t begin, size_t end);
    // The width of the logical range [begin, end) of `r`.
    int width(const Reading& r, size_t begin, size_t end) {
        auto [from, to] = r.visual(begin, end);
        return width(r.p, from, to);
    }
    void breakLines(const Paragraph& p, float maxWidth, std::vector<Line>& lines);
    size_t fitClusters(const Reading& r, size_t begin, size_t end, float maxWidth);
    TTF_Font* fill(int face) { return _library->font(_faces[face], _style.fontSize, 0); }
    // The first face that opens at the current size, the label's own first; null
    // when none does.
    TTF_Font* openFont() {
        for (size_t f = 0; f < _faces.size(); ++f)
            if (TTF_Font* font = fill(int(f))) return font;
        return nullptr;
    }
    TTF_Font* outline(int face) { return _library->font(_faces[face], _style.fontSize, _outline); }
    void blit(SDL_Surface* surface, int x, int y, std::vector<uint8_t>& plane, int w, int h);
    // The image's size: the box's, or the text's with its outline; cut at kMaxSide.
    void sizeImage(TextImage& image, bool empty, int blockWidth, int blockHeight) const;
    // Sets the lines into the coverage planes and records where the text lies.
    void draw(const std::vector<Line>& lines, int blockHeight, TextImage& image,
              std::vector<uint8_t>& fillPlane, std::vector<uint8_t>& outlinePlane);
    void compose(const std::vector<uint8_t>& fillPlane, const std::vector<uint8_t>& outlinePlane,
                 TextImage& image) const;

    TextStyle _style;  // its size may shrink to fit the box
    FontLibrary* _library;
    int _outline = 0;
    bool _cutWord = false;                  // set by breakLines
    std::vector<FontLibrary::Face> _faces;  // [0] is the label's own font
    std::unordered_map<std::string, int> _widths;
};

// --- characters to faces and scripts

void Setter::chooseFaces(const std::u32string& all) {
    auto flavour = FontLibrary::CjkFlavour::SimplifiedChinese;
    for (char32_t cp : all) {
        Script s = unicode::scriptOf(cp);
        if (s == Script::Kana) {
            flavour = FontLibrary::CjkFlavour::Japanese;
            break;
        }
        if (s == Script::Hangul) flavour = FontLibrary::CjkFlavour::Korean;
    }
    _faces = {_library->resolve(_style.fontName)};
    for (const auto& face : _library->fallbackChain(flavour))
        if (!(face == _faces[0])) _faces.push_back(face);
}

Paragraph Setter::analyse(const std::u32string& text, int& missing) {
    Paragraph p;
    p.text = text;
    p.face.assign(text.size(), 0);
    p.script.assign(text.size(), Script::Common);
    auto firstWith = [&](char32_t cp) {
        for (size_t f = 0; f < _faces.size(); ++f)
            if (_library->hasGlyph(_faces[f], cp)) return int(f);
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        Script s = unicode::scriptOf(cp);
        p.script[i] = s;
        int previous = i > 0 ? p.face[i - 1] : -1;
        if (s == Script::Inherited && previous >= 0 &&
            (unicode::isDefaultIgnorable(cp) || _library->hasGlyph(_faces[previous], cp))) {
            // Marks and joiners stay in the run of their base so they shape with it.
            p.face[i] = previous;
            continue;
        }
        if (!isStrong(s) && previous >= 0 && _library->hasGlyph(_faces[previous], cp)) {
            p.face[i] = previous;
            continue;
        }
        int f = firstWith(cp);
        if (f < 0) {
            // The label's own font draws its missing-glyph box.
            ++missing;
            f = 0;
        }
        p.face[i] = f;
    }
    // Neutral characters take the script of the run they sit in: forwards from
    // the last strong character, and leading ones from the first strong one.
    Script current = Script::Common;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isStrong(p.script[i]))
            current = p.script[i];
        else if (current != Script::Common)
            p.script[i] = current;
    }
    Script next = Script::Latin;
    for (size_t i = text.size(); i-- > 0;) {
        if (isStrong(p.script[i]))
            next = p.script[i];
        else
            p.script[i] = next;
    }
    // Given in visual order, a paragraph that starts (on its right) with Arabic is
    // read from its end.
    for (size_t i = text.size(); i-- > 0;)
        if (isStrong(unicode::scriptOf(text[i]))) {
            p.rightToLeft = p.script[i] == Script::Arabic;
            break;
        }
    return p;
}

// --- measuring pieces

std::vector<Piece> Setter::pieces(const Paragraph& p, size_t begin, size_t end) const {
    std::vector<Piece> out;
    for (size_t i = begin; i < end; ++i) {
        if (out.empty() || out.back().face != p.face[i] || out.back().script != p.script[i])
            out.push_back({p.face[i], p.script[i], {}});
        out.back().text += p.text[i];
    }
    return out;
}

std::string Setter::shaped(const Piece& piece, bool* rtl) {
    *rtl = piece.script == Script::Arabic;
    if (!*rtl) return unicode::encodeUtf8(piece.text);
    // Visual order back to logical order; shaped right to left, the glyphs come out
    // in the order given, joined as the neighbours ask.
    std::u32string logical(piece.text.rbegin(), piece.text.rend());
    return unicode::encodeUtf8(logical);
}

void Setter::prepare(TTF_Font* font, const Piece& piece, bool rtl) const {
    TTF_SetFontScriptName(font, unicode::scriptTag(piece.script));
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int Setter::measure(const Piece& piece) {
    bool rtl;
    std::string text = shaped(piece, &rtl);
    std::string key = std::to_string(piece.face) + unicode::scriptTag(piece.script) + text;
    auto it = _widths.find(key);
    if (it != _widths.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* font = fill(piece.face)) {
        prepare(font, piece, rtl);
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    _widths[key] = w;
    return w;
}

int Setter::width(const Paragraph& p, size_t begin, size_t end) {
    int w = 0;
    for (const Piece& piece : pieces(p, begin, end)) w += measure(piece);
    return w;
}

// --- line breaking

size_t Setter::fitClusters(const Reading& r, size_t begin, size_t end, float maxWidth) {
    // The longest run of whole clusters from `begin` (at most up to `end`) that fits;
    // a line always takes at least one cluster. Cluster bounds are found only as far
    // as the search reaches and the run grows by doubling, so a line costs about its
    // own length, however long the word it is cut from.
    std::vector<size_t> bounds;  // ends of the first clusters after `begin`
    size_t scan = begin;
    auto boundAt = [&](size_t index) {
        while (bounds.size() <= index && scan < end) {
            ++scan;
            while (scan < end && unicode::isClusterContinuation(r.at(scan - 1), r.at(scan))) ++scan;
            bounds.push_back(scan);
        }
        return index < bounds.size() ? bounds[index] : end;
    };
    auto fits = [&](size_t index) { return width(r, begin, boundAt(index)) <= maxWidth; };
    // Doubling until a run no longer fits (or the text ends), then halving between.
    size_t good = 0, bad = 1;
    if (!fits(0)) return boundAt(0);
    for (;;) {
        if (boundAt(bad) >= end) {
            if (fits(bad)) return end;
            break;
        }
        if (!fits(bad)) break;
        good = bad;
        bad *= 2;
    }
    while (bad - good > 1) {
        size_t mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return boundAt(good);
}

// Lines are filled in reading order, so a right-to-left paragraph's first line
// holds its first words; each line is still a piece of the visual text.
void Setter::breakLines(const Paragraph& p, float maxWidth, std::vector<Line>& lines) {
    const Reading t{p};
    const size_t n = t.size();
    auto trimmedEnd = [&](size_t begin, size_t end) {
        while (end > begin && unicode::isSpace(t.at(end - 1))) --end;
        return end;
    };
    auto push = [&](size_t begin, size_t end) {
        auto [from, to] = t.visual(begin, trimmedEnd(begin, end));
        lines.push_back(Line{&p, from, to});
    };
    if (maxWidth <= 0 || n == 0) {
        push(0, n);
        return;
    }
    // Break opportunities: after spaces, and between CJK characters.
    std::vector<size_t> stops;
    for (size_t i = 1; i < n; ++i) {
        bool afterSpace = unicode::isSpace(t.at(i - 1)) && !unicode::isSpace(t.at(i));
        bool ideographic = unicode::isIdeographicBreak(t.at(i - 1), t.at(i)) &&
                           !unicode::isClusterContinuation(t.at(i - 1), t.at(i));
        if (afterSpace || ideographic) stops.push_back(i);
    }
    stops.push_back(n);

    size_t lineBegin = 0, tokenBegin = 0;
    for (size_t stop : stops) {
        size_t tokenEnd = stop;
        if (width(t, lineBegin, trimmedEnd(lineBegin, tokenEnd)) <= maxWidth) {
            tokenBegin = tokenEnd;
            continue;
        }
        if (tokenBegin > lineBegin) {
            // The token does not fit behind what the line holds: it starts the next.
            push(lineBegin, tokenBegin);
            lineBegin = tokenBegin;
        }
        // A token wider than a line on its own is cut between clusters; each cut
        // measures only about one line's worth of it.
        for (;;) {
            size_t rest = trimmedEnd(lineBegin, tokenEnd);
            size_t cut = fitClusters(t, lineBegin, rest, maxWidth);
            if (cut >= rest) break;
            _cutWord = true;
            push(lineBegin, cut);
            lineBegin = cut;
        }
        tokenBegin = tokenEnd;
    }
    push(lineBegin, n);
}

// --- drawing coverage

void Setter::blit(SDL_Surface* surface, int x, int y, std::vector<uint8_t>& plane, int w, int h) {
    if (!surface) return;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        for (int sy = 0; sy < argb->h; ++sy) {
            int py = y + sy;
            if (py < 0 || py >= h) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + ptrdiff_t(sy) * argb->pitch);
            for (int sx = 0; sx < argb->w; ++sx) {
                int px = x + sx;
                if (px < 0 || px >= w) continue;
                uint8_t a = uint8_t(row[sx] >> 24);
                uint8_t& dst = plane[size_t(py) * w + px];
                dst = std::max(dst, a);
            }
        }
        if (argb != surface) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
}

// Line feeds split paragraphs; carriage returns go, tabs become spaces, other
// control characters are not drawn.
std::u32string drawnText(const std::string& utf8) {
    std::u32string all;
    for (char32_t cp : unicode::decodeUtf8(utf8)) {
        if (cp == '\t')
            all += U' ';
        else if (cp == '\n' || (cp >= 0x20 && cp != 0x7F))
            all += cp;
    }
    return all;
}

TextImage Setter::run(const std::string& utf8) {
    TextImage image;
    _library->trimCache();
    const std::u32string all = drawnText(utf8);
    chooseFaces(all);
    // A font file that does not open leaves the text to the fallback fonts.
    while (!fill(0) && _faces.size() > 1) _faces.erase(_faces.begin());
    if (!fill(0)) return image;

    std::vector<Paragraph> paragraphs;
    for (size_t start = 0;;) {
        size_t nl = all.find(U'\n', start);
        paragraphs.push_back(analyse(
            all.substr(start, nl == std::u32string::npos ? nl : nl - start), image.missingGlyphs));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }

    if (_style.minFontSize > 0 && _style.minFontSize < _style.fontSize)
        chooseFittingSize(paragraphs);
    image.fontSize = _style.fontSize;
    // The fonts that opened at first may not open at the size chosen; FontLibrary
    // has said so once, and the label then draws nothing.
    if (!openFont()) return image;
    std::vector<Line> lines;
    int blockWidth = 0, blockHeight = 0;
    layOut(paragraphs, lines, blockWidth, blockHeight);
    for (const Line& line : lines) {
        image.lines.push_back(
            unicode::encodeUtf8(line.paragraph->text.substr(line.begin, line.end - line.begin)));
        image.lineWidths.push_back(line.width);
    }
    sizeImage(image, all.empty(), blockWidth, blockHeight);
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || all.empty()) {
        image.rgba.assign(size_t(std::max(w, 0)) * std::max(h, 0) * 4, 0);
        return image;
    }
    std::vector<uint8_t> fillPlane(size_t(w) * h, 0), outlinePlane;
    if (_outline > 0) outlinePlane.assign(size_t(w) * h, 0);
    draw(lines, blockHeight, image, fillPlane, outlinePlane);
    compose(fillPlane, outlinePlane, image);
    return image;
}

void Setter::sizeImage(TextImage& image, bool empty, int blockWidth, int blockHeight) const {
    int w =
        _style.width > 0 ? int(std::ceil(_style.width)) : (empty ? 0 : blockWidth + 2 * _outline);
    int h = _style.height > 0 ? int(std::ceil(_style.height))
                              : (empty ? 0 : blockHeight + 2 * _outline);
    if (w > TextRasterizer::kMaxSide || h > TextRasterizer::kMaxSide) {
        log("TextRasterizer: text of %d x %d pixels cut to %d x %d", w, h,
            std::min(w, TextRasterizer::kMaxSide), std::min(h, TextRasterizer::kMaxSide));
        w = std::min(w, TextRasterizer::kMaxSide);
        h = std::min(h, TextRasterizer::kMaxSide);
    }
    image.width = w;
    image.height = h;
}

void Setter::draw(const std::vector<Line>& lines, int blockHeight, TextImage& image,
                  std::vector<uint8_t>& fillPlane, std::vector<uint8_t>& outlinePlane) {
    const int w = image.width, h = image.height;
    const int innerWidth = w - 2 * _outline, innerHeight = h - 2 * _outline;
    int blockY = 0;
    if (_style.vAlign == TextVAlignment::CENTER)
        blockY = (innerHeight - blockHeight) / 2;
    else if (_style.vAlign == TextVAlignment::BOTTOM)
        blockY = innerHeight - blockHeight;
    auto lineX = [&](const Line& line) {
        if (_style.hAlign == TextHAlignment::CENTER) return (innerWidth - line.width) / 2;
        if (_style.hAlign == TextHAlignment::RIGHT) return innerWidth - line.width;
        return 0;
    };
    // Where the lines are set, outline included; past the image where the box cuts them.
    int left = INT_MAX, right = INT_MIN;
    for (const Line& line : lines) {
        left = std::min(left, lineX(line));
        right = std::max(right, lineX(line) + line.width + 2 * _outline);
    }
    image.textX = left;
    image.textY = blockY;
    image.textWidth = right - left;
    image.textHeight = blockHeight + 2 * _outline;

    const SDL_Color white{255, 255, 255, 255};
    for (const Line& line : lines) {
        int x = lineX(line) + _outline;
        for (const Piece& piece : pieces(*line.paragraph, line.begin, line.end)) {
            bool rtl;
            std::string text = shaped(piece, &rtl);
            TTF_Font* f = fill(piece.face);
            if (!f || text.empty()) continue;
            int y = _outline + blockY + line.top + line.ascent - TTF_FontAscent(f);
            if (_outline > 0) {
                if (TTF_Font* o = outline(piece.face)) {
                    prepare(o, piece, rtl);
                    blit(TTF_RenderUTF8_Blended(o, text.c_str(), white), x - _outline, y - _outline,
                         outlinePlane, w, h);
                }
            }
            prepare(f, piece, rtl);
            blit(TTF_RenderUTF8_Blended(f, text.c_str(), white), x, y, fillPlane, w, h);
            x += measure(piece);
        }
    }
}

// --- composing colours: the text colour over the outline colour

void Setter::compose(const std::vector<uint8_t>& fillPlane,
                     const std::vector<uint8_t>& outlinePlane, TextImage& image) const {
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    const Color4B c = _style.color, oc = _style.outlineColor;
    for (size_t i = 0; i < fillPlane.size(); ++i) {
        float af = fillPlane[i] / 255.0f * (c.a / 255.0f);
        float ao = _outline > 0 ? outlinePlane[i] / 255.0f * (oc.a / 255.0f) : 0.0f;
        float a = af + ao * (1 - af);
        if (a <= 0) continue;
        uint8_t* px = &image.rgba[i * 4];
        px[0] = uint8_t(std::lround((c.r * af + oc.r * ao * (1 - af)) / a));
        px[1] = uint8_t(std::lround((c.g * af + oc.g * ao * (1 - af)) / a));
        px[2] = uint8_t(std::lround((c.b * af + oc.b * ao * (1 - af)) / a));
        px[3] = uint8_t(std::lround(a * 255));
    }
}

// --- fitting the box

bool Setter::layOut(const std::vector<Paragraph>& paragraphs, std::vector<Line>& lines,
                    int& blockWidth, int& blockHeight) {
    const float maxWidth = _style.width > 0 ? std::max(1.0f, _style.width - 2 * _outline) : 0;
    lines.clear();
    _cutWord = false;
    for (const Paragraph& p : paragraphs) breakLines(p, maxWidth, lines);

    // Each line is as tall as the fonts it uses; baselines line up across fonts.
    // A font may stop opening at a new size (no file handles left): then another
    // face gives the metrics, and with none at all the lines have no height.
    TTF_Font* primary = openFont();
    blockWidth = blockHeight = 0;
    for (Line& line : lines) {
        line.ascent = primary ? TTF_FontAscent(primary) : 0;
        line.descent = primary ? -TTF_FontDescent(primary) : 0;
        for (const Piece& piece : pieces(*line.paragraph, line.begin, line.end)) {
            if (TTF_Font* f = fill(piece.face)) {
                line.ascent = std::max(line.ascent, TTF_FontAscent(f));
                line.descent = std::max(line.descent, -TTF_FontDescent(f));
            }
            line.width += measure(piece);
        }
        line.height = std::max(primary ? TTF_FontLineSkip(primary) : 0, line.ascent + line.descent);
        line.top = blockHeight;
        blockHeight += line.height;
        blockWidth = std::max(blockWidth, line.width);
    }
    return !_cutWord;
}

bool Setter::fitsBox(const std::vector<Line>& lines, int blockHeight) const {
    if (_style.maxLines > 0 && int(lines.size()) > _style.maxLines) return false;
    if (_style.height > 0 && blockHeight + 2 * _outline > std::ceil(_style.height)) return false;
    if (_style.width > 0)
        for (const Line& line : lines)
            if (line.width + 2 * _outline > std::ceil(_style.width)) return false;
    return true;
}

void Setter::chooseFittingSize(const std::vector<Paragraph>& paragraphs) {
    const float largest = _style.fontSize, smallest = _style.minFontSize;
    std::vector<Line> lines;
    int w = 0, h = 0;
    auto fits = [&](float size, bool wholeWords) {
        setSize(size);
        bool whole = layOut(paragraphs, lines, w, h);
        return (whole || !wholeWords) && fitsBox(lines, h);
    };
    if (fits(largest, true)) return;
    // Whole pixel sizes between the two; a larger text takes more lines and more
    // height, so the largest one that fits is found by halving.
    for (bool wholeWords : {true, false}) {
        int lo = int(std::ceil(smallest)), hi = int(std::ceil(largest)) - 1, best = -1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(float(mid), wholeWords)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best >= 0) {
            setSize(std::max(float(best), smallest));
            return;
        }
    }
    setSize(smallest);
}

}  // namespace

TextImage TextRasterizer::render(const std::string& utf8, const TextStyle& style) {
    return Setter(style).run(utf8);
}

}  // namespace engine
