// A text atlas: one or more page images, each cut into named rectangular regions.
//
// The file is a list of pages separated by blank lines. A page starts with its
// image file name (relative to the atlas file's folder), followed by unindented
// "key: value" lines (size, format, filter, repeat). Then one block per region:
// the region name on its own line and indented "key: value" lines:
//   rotate  true when the region is stored turned 90 degrees clockwise in the page
//   xy      top-left corner in the page, pixels from the page's top-left
//   size    the region's own width and height (before the turn)
//   orig    the size of the image before blank borders were trimmed (default: size)
//   offset  where the trimmed part sits in that image, from its bottom-left
//   index   frame number of a sequence, -1 when there is none
// Unknown keys are skipped so that newer writers stay readable.
//
// Ownership: the atlas keeps one reference to each page texture; the texture
// cache keeps its own, so removeUnusedTextures() leaves pages in use alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureAtlas {
public:
    struct Page {
        std::string name;  // image file name as written in the atlas
        std::string path;  // the name joined to the atlas file's folder
        int width = 0, height = 0;
        std::string format, minFilter, magFilter, repeat;
        RefPtr<Texture2D> texture;  // null when not loaded
    };

    struct Region {
        std::string name;
        int page = 0;  // index into the pages
        int x = 0, y = 0, width = 0, height = 0;
        int originalWidth = 0, originalHeight = 0;
        int offsetX = 0, offsetY = 0;
        int index = -1;
        bool rotate = false;
        // Texture coordinates 0..1 from the page's top-left, of the region's
        // rectangle as stored (so, for a turned region, of the turned rectangle).
        float u = 0, v = 0, u2 = 0, v2 = 0;
    };

    // Parses atlas text. `folder` is prefixed to page names (empty or ending with
    // '/'). With `loadTextures`, page images are loaded through the texture cache.
    // On failure returns null and sets `error` to the problem (line number included).
    static std::unique_ptr<TextureAtlas> parse(const std::string& text, const std::string& folder,
                                               bool loadTextures, std::string* error);
    // Reads `path` through the file utilities (search paths apply), then parses it
    // with its folder. On failure returns null and sets `error`, naming the file.
    static std::unique_ptr<TextureAtlas> createFromFile(const std::string& path, bool loadTextures,
                                                        std::string* error);

    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    const std::vector<Page>& getPages() const { return _pages; }
    const std::vector<Region>& getRegions() const { return _regions; }
    // The first region of that name, or null.
    const Region* findRegion(const std::string& name) const;
    Texture2D* getTexture(const Region& region) const;

private:
    TextureAtlas() = default;
    void finishRegionCoordinates();
    void loadPageTextures();

    std::vector<Page> _pages;
    std::vector<Region> _regions;
};

}  // namespace engine
