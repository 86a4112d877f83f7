/*
 * Turns atlas text into lists of pages and regions, then works out each region's texture
 * coordinates. createFromFile reads the bytes and hands them to parse, whose Parser walks the text
 * line by line and appends straight into the new atlas's vectors. Whether the parser is inside a
 * page or a region decides what a line means, and key lines apply to the last page or region
 * added. Page images load next, since they can supply a missing page size; coordinates come last
 * because they divide by it. A parse error discards the whole atlas.
 */
#include "engine/skeleton/TextureAtlas.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Stripping '\r' lets files with CRLF line ends parse, since lines are split at '\n' alone. Text
// that is all blanks gives an empty string.
std::string trim(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r')) ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r')) --end;
    return s.substr(begin, end - begin);
}

// Splits "a, b, c" into trimmed parts.
std::vector<std::string> splitValues(const std::string& value) {
    // There is at least one part, even for an empty value, so callers may read parts[0] unchecked.
    // A trailing comma adds an empty part: "a," gives "a" and "".
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        parts.push_back(
            trim(value.substr(start, comma == std::string::npos ? comma : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

bool parseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12px" stops at 'p' and is rejected. The INT range test
    // matters where long is wider than int.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    *out = int(value);
    return true;
}

// Reads "a, b" into two integers that must lie in [minimum, INT_MAX].
bool parsePair(const std::string& value, int minimum, int* a, int* b) {
    // Exactly two parts are required. The outputs may already be written when this returns false,
    // so callers must not use them then.
    std::vector<std::string> parts = splitValues(value);
    return parts.size() == 2 && parseInt(parts[0], a) && parseInt(parts[1], b) && *a >= minimum &&
           *b >= minimum;
}

class Parser {
public:
    Parser(const std::string& folder, std::vector<TextureAtlas::Page>& pages,
           std::vector<TextureAtlas::Region>& regions)
        : _folder(folder), _pages(pages), _regions(regions) {}

    // Stops at the first bad line and reports its number, counted from 1 with blank lines
    // included. Text ending in a newline yields one last empty line, which only closes the current
    // page.
    bool run(const std::string& text, std::string* error) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t newline = text.find('\n', start);
            std::string line = text.substr(
                start, newline == std::string::npos ? std::string::npos : newline - start);
            ++_lineNumber;
            if (!readLine(line)) {
                if (error) *error = "line " + std::to_string(_lineNumber) + ": " + _problem;
                return false;
            }
            if (newline == std::string::npos) break;
            start = newline + 1;
        }
        return true;
    }

private:
    bool fail(const std::string& problem) {
        _problem = problem;
        return false;
    }

    bool readLine(const std::string& raw) {
        std::string line = trim(raw);
        // A blank line ends both page and region, so the next line with text is taken as a page
        // image name.
        if (line.empty()) {
            _inPage = false;
            _inRegion = false;
            return true;
        }
        // Taken from the raw line, because trimming removes the indent. raw[0] exists here, as an
        // empty line has already returned.
        bool indented = raw[0] == ' ' || raw[0] == '\t';
        if (!_inPage) {
            TextureAtlas::Page page;
            page.name = line;
            page.path = _folder + line;
            _pages.push_back(std::move(page));
            _inPage = true;
            return true;
        }
        size_t colon = line.find(':');
        // Inside a region, an unindented line starts the next region even if its name contains a
        // colon. A line without a colon cannot be a key, so it is a name too.
        if (colon == std::string::npos || (!indented && _inRegion)) {
            TextureAtlas::Region region;
            region.name = line;
            // An index rather than a pointer, because adding later pages may move the vector's
            // elements.
            region.page = int(_pages.size()) - 1;
            _regions.push_back(std::move(region));
            _inRegion = true;
            // Each region starts afresh, so an orig size given for the previous one does not block
            // this one's default.
            _hasOrig = false;
            return true;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        return _inRegion ? regionKey(key, value) : pageKey(key, value);
    }

    bool pageKey(const std::string& key, const std::string& value) {
        TextureAtlas::Page& page = _pages.back();
        if (key == "size") {
            if (!parsePair(value, 0, &page.width, &page.height))
                return fail("bad page size '" + value + "'");
        } else if (key == "format") {
            page.format = value;
        } else if (key == "filter") {
            std::vector<std::string> parts = splitValues(value);
            page.minFilter = parts[0];
            // A single filter value serves for both minifying and magnifying.
            page.magFilter = parts.size() > 1 ? parts[1] : parts[0];
        } else if (key == "repeat") {
            page.repeat = value;
        }
        return true;
    }

    bool regionKey(const std::string& key, const std::string& value) {
        TextureAtlas::Region& region = _regions.back();
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                region.rotate = true;
            } else if (value == "false" || value == "0") {
                region.rotate = false;
            } else {
                return fail("bad rotate value '" + value + "' of region " + region.name);
            }
        } else if (key == "xy") {
            if (!parsePair(value, 0, &region.x, &region.y))
                return fail("bad xy of region " + region.name);
        } else if (key == "size") {
            if (!parsePair(value, 0, &region.width, &region.height))
                return fail("bad size of region " + region.name);
            // Keys may come in either order: with "orig: 64, 64" before "size: 60, 50", the
            // original size stays 64 by 64.
            if (!_hasOrig) {
                region.originalWidth = region.width;
                region.originalHeight = region.height;
            }
        } else if (key == "orig") {
            if (!parsePair(value, 0, &region.originalWidth, &region.originalHeight))
                return fail("bad orig of region " + region.name);
            _hasOrig = true;
        } else if (key == "offset") {
            // Offsets may be negative, unlike positions and sizes, so the minimum here is INT_MIN.
            if (!parsePair(value, INT_MIN, &region.offsetX, &region.offsetY))
                return fail("bad offset of region " + region.name);
        } else if (key == "index") {
            if (!parseInt(value, &region.index)) return fail("bad index of region " + region.name);
        }
        return true;
    }

    std::string _folder;
    std::vector<TextureAtlas::Page>& _pages;
    std::vector<TextureAtlas::Region>& _regions;
    int _lineNumber = 0;
    bool _inPage = false, _inRegion = false, _hasOrig = false;
    std::string _problem;
};

}  // namespace

std::unique_ptr<TextureAtlas> TextureAtlas::parse(const std::string& text,
                                                  const std::string& folder, bool loadTextures,
                                                  std::string* error) {
    // Uses new because the constructor is private and out of reach of std::make_unique.
    std::unique_ptr<TextureAtlas> atlas(new TextureAtlas());
    Parser parser(folder, atlas->_pages, atlas->_regions);
    if (!parser.run(text, error)) return nullptr;
    if (atlas->_pages.empty()) {
        if (error) *error = "no page";
        return nullptr;
    }
    if (loadTextures) atlas->loadPageTextures();
    atlas->finishRegionCoordinates();
    return atlas;
}

std::unique_ptr<TextureAtlas> TextureAtlas::createFromFile(const std::string& path,
                                                           bool loadTextures, std::string* error) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    std::vector<uint8_t> data =
        fullPath.empty() ? std::vector<uint8_t>() : files->getDataFromFile(fullPath);
    // An empty file is reported in the same way as one that is missing.
    if (data.empty()) {
        if (error) *error = "Unable to read atlas file: " + path;
        return nullptr;
    }
    size_t slash = fullPath.rfind('/');
    // Keeps the slash, since page names are appended directly: "ui/hero.atlas" gives "ui/".
    std::string folder = slash == std::string::npos ? "" : fullPath.substr(0, slash + 1);
    // Collected locally because the caller's `error` may be null, and so that the path can be put
    // in front.
    std::string problem;
    std::unique_ptr<TextureAtlas> atlas =
        parse(std::string(data.begin(), data.end()), folder, loadTextures, &problem);
    if (!atlas && error) *error = path + ": " + problem;
    return atlas;
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::loadPageTextures() {
    TextureCache* cache = TextureCache::getInstance();
    for (Page& page : _pages) {
        page.texture = cache->addImage(page.path);
        // A missing image does not fail the atlas: the page keeps a null texture and its regions
        // can still be looked up.
        if (!page.texture) {
            log("TextureAtlas: page image %s cannot be loaded", page.path.c_str());
            continue;
        }
        if (page.minFilter == "Nearest" || page.magFilter == "Nearest")
            page.texture->setAntiAlias(false);
        // If either dimension is zero, both are replaced by the image's own size in pixels.
        if (page.width == 0 || page.height == 0) {
            page.width = page.texture->getPixelsWide();
            page.height = page.texture->getPixelsHigh();
        }
    }
}

void TextureAtlas::finishRegionCoordinates() {
    for (Region& region : _regions) {
        const Page& page = _pages[size_t(region.page)];
        // A page of unknown size yields zero coordinates rather than a division by zero.
        float pw = page.width > 0 ? float(page.width) : 0,
              ph = page.height > 0 ? float(page.height) : 0;
        // A turned region swaps its sides on the page: a 40 by 20 region takes up 20 by 40. At x
        // 100 on a page 200 wide, u is 0.5 and u2 is 0.6.
        float w = float(region.rotate ? region.height : region.width);
        float h = float(region.rotate ? region.width : region.height);
        if (pw > 0) {
            region.u = float(region.x) / pw;
            region.u2 = (float(region.x) + w) / pw;
        }
        if (ph > 0) {
            region.v = float(region.y) / ph;
            region.v2 = (float(region.y) + h) / ph;
        }
    }
}

// Searches in file order. The pointer refers into the atlas and must not outlive it.
const TextureAtlas::Region* TextureAtlas::findRegion(const std::string& name) const {
    for (const Region& region : _regions)
        if (region.name == name) return &region;
    return nullptr;
}

// Null when the page image was not loaded. The region must come from this atlas, as its page index
// is used unchecked.
Texture2D* TextureAtlas::getTexture(const Region& region) const {
    return _pages[size_t(region.page)].texture;
}

}  // namespace engine
