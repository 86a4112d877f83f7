#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
unsigned gGeneration = 0;  // unique across textures so a renderer's cache keys never collide
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                       const std::string& path) {
    return engine::create<Texture2D>(width, height, std::move(rgba), path);
}

bool Texture2D::init(int width, int height, std::vector<uint8_t> rgba, const std::string& path) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    _path = path;
    updatePixels(width, height, std::move(rgba));
    return true;
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _generation = ++gGeneration;
}

Texture2D* Texture2D::createWithImageData(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        log("Texture2D: cannot decode %s (%s)", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        memcpy(&pixels[size_t(row) * rgba->w * 4],
               static_cast<uint8_t*>(rgba->pixels) + ptrdiff_t(row) * rgba->pitch,
               size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return createWithPixels(w, h, std::move(pixels), path);
}

}  // namespace engine
