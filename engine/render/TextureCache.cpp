#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives as long as the process
    return cache;
}

std::string TextureCache::keyFor(const std::string& file) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string key = keyFor(file);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(key)) {
        log("TextureCache: %s not found", file.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImageData(files->getDataFromFile(key), key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = _textures.find(keyFor(file));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    RefPtr<Texture2D> kept(texture);  // the key may hold this very texture
    removeTextureForKey(key);
    _textures[key] = std::move(kept);
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = _textures.find(keyFor(file));
    if (it == _textures.end()) it = _textures.find(file);
    if (it == _textures.end()) return;
    _textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

Texture2D* TextureCache::getErrorTexture() {
    if (_error) return _error;
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
            p[0] = 255;
            p[1] = light ? 0 : 60;
            p[2] = light ? 255 : 60;
            p[3] = 255;
        }
    _error = Texture2D::createWithPixels(kSize, kSize, std::move(pixels), "<error>");
    return _error;
}

}  // namespace engine
