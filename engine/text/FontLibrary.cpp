/*
 * Turns a requested font name into a font file, keeps a list of fallback faces for characters that
 * file lacks, and opens SDL_ttf fonts at the sizes asked for. A name goes through resolve() to a
 * Face (path and index), and font() opens that Face at a size and outline; fallbackChain()
 * supplies further Faces and hasGlyph() tells whether one covers a character. Resolved names,
 * glyph answers, open fonts and faces that failed to open are cached separately. rescan() drops
 * all of these except the open fonts, while trimCache() drops only the open fonts.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/ContentArrival.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Open fonts are few in practice (a handful of sizes); past this many, trimCache()
// closes them all and they reopen on demand.
constexpr size_t kMaxOpenFonts = 96;

std::string lowerStem(const std::string& name) {
    std::string stem = std::filesystem::path(name).stem().string();
    std::string out;
    for (char c : stem)
        if (c != ' ' && c != '-' && c != '_')
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Metric-compatible stand-ins for the font names games ask for.
const char* systemStandIn(const std::string& stem) {
    // Keys are compared exactly with the output of lowerStem(), so a key holding a capital, a
    // blank or a hyphen would never match.
    static const std::pair<const char*, const char*> kTable[] = {
        {"arial", "LiberationSans-Regular.ttf"},
        {"arialmt", "LiberationSans-Regular.ttf"},
        {"helvetica", "LiberationSans-Regular.ttf"},
        {"sans", "LiberationSans-Regular.ttf"},
        {"sansserif", "LiberationSans-Regular.ttf"},
        {"liberationsans", "LiberationSans-Regular.ttf"},
        {"arialbd", "LiberationSans-Bold.ttf"},
        {"arialbold", "LiberationSans-Bold.ttf"},
        {"arialboldmt", "LiberationSans-Bold.ttf"},
        {"ariali", "LiberationSans-Italic.ttf"},
        {"arialitalic", "LiberationSans-Italic.ttf"},
        {"arialbi", "LiberationSans-BoldItalic.ttf"},
        {"times", "LiberationSerif-Regular.ttf"},
        {"timesnewroman", "LiberationSerif-Regular.ttf"},
        {"serif", "LiberationSerif-Regular.ttf"},
        {"cour", "LiberationMono-Regular.ttf"},
        {"courier", "LiberationMono-Regular.ttf"},
        {"couriernew", "LiberationMono-Regular.ttf"},
        {"monospace", "LiberationMono-Regular.ttf"},
    };
    for (auto& [key, file] : kTable)
        if (stem == key) return file;
    return nullptr;
}

}  // namespace

FontLibrary* FontLibrary::getInstance() {
    return ServiceRegistry::obtain<FontLibrary>(
               [] { return std::shared_ptr<FontLibrary>(new FontLibrary()); })
        .get();
}

void FontLibrary::destroyInstance() { ServiceRegistry::release<FontLibrary>(); }

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        log("FontLibrary: cannot start SDL_ttf: %s", TTF_GetError());
    // Fonts still on their way to a page are not missing.
    findSystemFonts(ContentArrival::complete());
}

// Rebuilds the fallback list from the fonts present on disk, keeping the table's order, which is
// the order of preference. A missing Spare is skipped silently; a missing Chain or Cjk font is
// logged only when report is true.
void FontLibrary::findSystemFonts(bool report) {
    enum class Role { Face, Chain, Cjk, Spare };
    struct Entry {
        Role role;
        const char* path;
    };
    // Latin, Greek and Cyrillic beyond the primary font; then one font per script
    // the game shows; then symbols. The CJK face is put in per text.
    static const Entry kFonts[] = {
#define MOXALO_SYSTEM_FONT(role, path, script) {Role::role, path},
#include "engine/text/SystemFonts.def"
#undef MOXALO_SYSTEM_FONT
    };
    _chain.clear();
    _cjkPath.clear();
    for (const Entry& entry : kFonts) {
        if (entry.role == Role::Face) continue;
        std::string path = systemFont(entry.path);
        if (entry.role == Role::Cjk) {
            _cjkPath = path;
            if (path.empty() && report)
                log("FontLibrary: fallback font %s is missing (fonts-noto-cjk)", entry.path);
        } else if (!path.empty()) {
            _chain.push_back({path, 0});
        } else if (entry.role == Role::Chain && report) {
            log("FontLibrary: fallback font %s is missing (fonts-noto-core)", entry.path);
        }
    }
}

void FontLibrary::rescan() {
    findSystemFonts(false);
    _resolved.clear();
    _coverage.clear();
    _unreadable.clear();
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

// The error_code overload makes a failed lookup count as a missing file instead of throwing.
std::string FontLibrary::systemFont(const std::string& relative) const {
    std::string path = std::string(kSystemFontDir) + "/" + relative;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : "";
}

FontLibrary::Face FontLibrary::resolve(const std::string& fontName) {
    auto known = _resolved.find(fontName);
    if (known != _resolved.end()) return known->second;

    const std::string name = fontName.empty() ? "arial.ttf" : fontName;
    auto* files = FileUtils::getInstance();
    Face face;
    for (const std::string& candidate : {"fonts/" + name, name}) {
        std::string full = files->fullPathForFilename(candidate);
        if (!full.empty()) {
            face.path = full;
            break;
        }
    }
    if (face.path.empty()) {
        const char* standIn = systemStandIn(lowerStem(name));
        if (!standIn) {
            log("FontLibrary: no font %s; using Liberation Sans", name.c_str());
            standIn = "LiberationSans-Regular.ttf";
        }
        face.path = systemFont(std::string("truetype/liberation2/") + standIn);
    }
    if (face.path.empty() && !_chain.empty()) {
        log("FontLibrary: Liberation fonts are missing (fonts-liberation2); %s uses %s",
            name.c_str(), _chain.front().path.c_str());
        face = _chain.front();
    }
    _resolved[fontName] = face;
    return face;
}

std::vector<FontLibrary::Face> FontLibrary::fallbackChain(CjkFlavour flavour) const {
    std::vector<Face> chain = _chain;
    // CJK comes after the script fonts and before the symbol fonts.
    size_t at = std::min<size_t>(chain.size(), 4);
    // The flavour becomes the face index inside the CJK file, so the enum's values must follow the
    // order of faces there. With six fonts in the chain the CJK face goes in at index 4; with two
    // it goes last.
    if (!_cjkPath.empty())
        chain.insert(chain.begin() + std::ptrdiff_t(at), Face{_cjkPath, int(flavour)});
    return chain;
}

TTF_Font* FontLibrary::font(const Face& face, float pixelSize, int outline) {
    // A face that failed once is refused at every size until rescan(), which avoids reopening and
    // logging it on each call.
    if (face.path.empty() || _unreadable.count(face)) return nullptr;
    // SDL_ttf takes whole points; at 18 dpi a point is a quarter pixel.
    int quarters = std::max(4, int(std::lround(pixelSize * 4)));
    outline = std::max(0, outline);
    // Built from the rounded size and clamped outline, so requests that come out equal share one
    // font. The outline is part of the key because it is set on the font object itself. The cache
    // owns the font; callers must not close it.
    FontKey key{face.path, face.index, quarters, outline};
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndexDPI(face.path.c_str(), quarters, face.index, 18, 18);
    if (!font) {
        log("FontLibrary: cannot open %s: %s", face.path.c_str(), TTF_GetError());
        _unreadable[face] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    _fonts[key] = font;
    return font;
}

// Invalidates every pointer font() has returned, so call it only when none is still in use.
void FontLibrary::trimCache() {
    if (_fonts.size() < kMaxOpenFonts) return;
    for (auto& [key, f] : _fonts) TTF_CloseFont(f);
    _fonts.clear();
}

bool FontLibrary::hasGlyph(const Face& face, char32_t cp) {
    auto& coverage = _coverage[face];
    auto it = coverage.find(cp);
    if (it != coverage.end()) return it->second;
    // Coverage does not depend on size, so one fixed size serves for the test. A face that cannot
    // be opened is remembered as lacking the character.
    TTF_Font* f = font(face, 16, 0);
    bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
    coverage[cp] = has;
    return has;
}

}  // namespace engine
