// Loaded images by full path. The cache keeps one reference to each texture;
// removeUnusedTextures() drops those nobody else holds.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Resolves `file` through the file utilities; null (and one log line) when it
    // is missing or not an image.
    Texture2D* addImage(const std::string& file);
    Texture2D* getTextureForKey(const std::string& file) const;
    // Adds a texture made elsewhere under `key`.
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // A 64 x 64 checked magenta image made in code, for images that cannot be loaded.
    Texture2D* getErrorTexture();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    RefPtr<Texture2D> _error;
};

}  // namespace engine
