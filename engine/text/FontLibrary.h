// Finds font files and keeps SDL_ttf fonts open.
//
// A label names one font file (the game asks for "arial.ttf"). It is looked up in
// the assets' fonts/ folder first, then mapped to a metric-compatible system font
// (Liberation Sans for Arial, Liberation Serif for Times, Liberation Mono for
// Courier). Characters that font lacks come from a fixed chain of system fonts
// (Noto Sans, Noto Sans Arabic, Devanagari and Thai, Noto Sans CJK, Noto symbols:
// SystemFonts.def), the first that has the character. Fonts stay open per file, size and outline.
//
// Engine thread only.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // One face of a font file.
    struct Face {
        std::string path;
        int index = 0;
        bool operator==(const Face&) const = default;
        bool operator<(const Face& o) const {
            return std::tie(path, index) < std::tie(o.path, o.index);
        }
    };

    // Which face of Noto Sans CJK serves Han characters: the shapes differ by
    // country. Chosen per text from the kana or hangul it holds.
    enum class CjkFlavour { Japanese = 0, Korean = 1, SimplifiedChinese = 2 };

    static FontLibrary* getInstance();
    static void destroyInstance();

    // The face a font name stands for; never fails (an unknown name gives the
    // system sans face, with one log line per name).
    Face resolve(const std::string& fontName);
    // The faces tried, in order, for characters the named face lacks.
    std::vector<Face> fallbackChain(CjkFlavour flavour) const;
    bool hasGlyph(const Face& face, char32_t cp);
    // An open font at an em size of `pixelSize` (quarter pixels honoured) with an
    // outline of `outline` pixels; null when the file cannot be opened (logged once).
    TTF_Font* font(const Face& face, float pixelSize, int outline);

    // Looks for the system fonts again, for files that came after the start (a
    // page receives some of its fonts while it plays); quiet about missing ones.
    void rescan();

    // Closes every open font when there are many; pointers from font() stay valid
    // until the next call, so callers trim before a render, never during one.
    void trimCache();

    // Where system fonts are looked for.
    static constexpr const char* kSystemFontDir = "/usr/share/fonts";

    ~FontLibrary();

private:
    FontLibrary();
    std::string systemFont(const std::string& relative) const;
    // The fallback chain and the CJK collection from SystemFonts.def.
    void findSystemFonts(bool report);

    std::map<std::string, Face> _resolved;
    std::vector<Face> _chain;  // without the CJK face, which is inserted per flavour
    std::string _cjkPath;
    using FontKey = std::tuple<std::string, int, int, int>;  // path, index, quarter px, outline
    std::map<FontKey, TTF_Font*> _fonts;
    std::map<Face, std::unordered_map<char32_t, bool>> _coverage;
    std::map<Face, bool> _unreadable;  // faces whose file failed to open (logged once)
};

}  // namespace engine
