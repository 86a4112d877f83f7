// Game::TextureManager: binds every TextureNames value to its image file.
//
// Construction only tests that each file exists (a missing one is logged once and
// replaced by the error image); images are decoded on first lookup, when the
// entry's rectangle is completed with the image size.
//
// One instance per process, created on the first shared() and kept until the
// process ends (releaseShared() exists for tests). Engine thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SystemFontNames.h"
#include "core/TextureInfo.h"
#include "core/TextureNames.h"

namespace engine {
class Sprite;
}

namespace Game {

class TextureManager {
public:
    static constexpr const char* kErrorImage = "textures/misc/error.png";

    static std::shared_ptr<TextureManager> shared();
    static void releaseShared();

    TextureManager();

    // Registers or replaces the entry of `name`; a missing file is replaced by the
    // error image (64 x 64).
    void addTextureInfo(TextureNames name, const std::string& file, const engine::Rect& rect);
    void addTextureInfo(TextureNames name, const std::string& file);

    // A copy of the entry, after loading its image and completing its rectangle.
    // A name without an entry answers the error image's entry.
    TextureInfo getTextureInfo(TextureNames name);
    std::string getTextureFileName(TextureNames name);
    engine::Rect getRect(TextureNames name);
    // A new autoreleased sprite of the entry's image and rectangle.
    engine::Sprite* createSprite(TextureNames name);

    std::string getSystemFontName(SystemFontNames font) const;

    // Starts decoding, off the frame thread, every registered image whose file
    // lies under one of these folders (such as "textures/home_screen/"), so that
    // the screen that shows them opens without decoding on the frame thread.
    void prepareFolders(const std::vector<std::string>& folders);
    // The same for the images of these entries.
    void preparePictures(const std::vector<TextureNames>& names);

private:
    std::map<TextureNames, TextureInfo> _textures;
    std::map<SystemFontNames, std::string> _fonts;
};

}  // namespace Game
