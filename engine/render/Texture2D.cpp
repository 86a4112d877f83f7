/*
 * Turns encoded image bytes into RGBA pixels and keeps them in textures. decodeImage picks a
 * decoder from the leading bytes, and each decoder fills an ImagePixels or returns false with a
 * reason. createWithImageData moves that result into createWithPixels, while init rejects a buffer
 * that does not fit its size. Each change of pixels takes a new number from one counter shared by
 * all textures, and isOpaque compares that number to know when its stored answer is stale.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <webp/decode.h>

#include <cstring>
#include <new>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Incremented before use, so the first pixels get 1 and 0 means a texture that has none yet.
unsigned gGeneration = 0;  // unique across textures so a renderer's cache keys never collide

bool isPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && memcmp(bytes.data(), kMagic, 8) == 0;
}

// Bytes 4 to 7 hold the RIFF chunk's length, which varies, so they are skipped.
bool isWebp(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 12 && memcmp(bytes.data(), "RIFF", 4) == 0 &&
           memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

// A header's claim is checked before any pixel buffer is allocated: a few bytes
// claiming a huge picture must not cost gigabytes before the missing data shows.
bool withinLimits(uint64_t width, uint64_t height, std::string* error) {
    // The sides are tested first, which keeps the product far from overflow. Both tests are
    // needed: 16384 x 4096 is exactly the pixel limit and passes, 16384 x 4097 fails though each
    // side is allowed.
    if (width <= uint64_t(kMaxImageSide) && height <= uint64_t(kMaxImageSide) &&
        width * height <= kMaxImagePixels)
        return true;
    if (error)
        *error = "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, more than the " + std::to_string(kMaxImageSide) + " per side allowed";
    return false;
}

// PNG and WebP are decoded straight into the RGBA buffer the renderers upload.
bool decodePng(const std::vector<uint8_t>& bytes, ImagePixels& out, std::string* error) {
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        if (error) *error = image.message;
        return false;
    }
    if (!withinLimits(image.width, image.height, error)) {
        // A successful begin leaves libpng's read state allocated; giving up before the finish
        // call must release it.
        png_image_free(&image);
        return false;
    }
    // Set after begin, which writes the file's own format here. PNG_IMAGE_SIZE depends on it, so
    // it must also precede the resize.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    return true;
}

bool decodeWebp(const std::vector<uint8_t>& bytes, ImagePixels& out, std::string* error) {
    int w = 0, h = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) {
        if (error) *error = "not a WebP image";
        return false;
    }
    if (!withinLimits(uint64_t(w), uint64_t(h), error)) return false;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.rgba.data(), out.rgba.size(), w * 4)) {
        if (error) *error = "broken WebP image";
        return false;
    }
    out.width = w;
    out.height = h;
    return true;
}

// Other formats (JPEG) go through SDL_image: one conversion when the decoder's
// layout is not RGBA already, and one copy into the buffer.
bool decodeOther(const std::vector<uint8_t>& bytes, ImagePixels& out, std::string* error) {
    // The stream reads `bytes` in place, without a copy; the 1 makes IMG_Load_RW close it even
    // when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        if (error) *error = IMG_GetError();
        return false;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed whether or not the conversion worked, so only one surface is ever
        // left to release.
        SDL_FreeSurface(surface);
        surface = rgba;
        if (!surface) {
            if (error) *error = SDL_GetError();
            return false;
        }
    }
    if (!withinLimits(uint64_t(surface->w), uint64_t(surface->h), error)) {
        SDL_FreeSurface(surface);
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.rgba.resize(size_t(surface->w) * surface->h * 4);
    SDL_LockSurface(surface);
    // Copied row by row because a surface's pitch may exceed width * 4, while the output rows are
    // packed.
    for (int row = 0; row < surface->h; ++row)
        memcpy(&out.rgba[size_t(row) * surface->w * 4],
               static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(row) * surface->pitch,
               size_t(surface->w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}
}  // namespace

bool decodeImage(const std::vector<uint8_t>& bytes, ImagePixels& out, std::string* error) {
    // Cleared here and again on failure, so a caller never sees old or half-decoded pixels.
    out = ImagePixels{};
    if (bytes.empty()) {
        if (error) *error = "empty file";
        return false;
    }
    bool ok = false;
    // The decoders' resize calls can throw when memory is short.
    try {
        ok = isPng(bytes)    ? decodePng(bytes, out, error)
             : isWebp(bytes) ? decodeWebp(bytes, out, error)
                             : decodeOther(bytes, out, error);
    } catch (const std::bad_alloc&) {
        // A worker thread must not take the process down: the picture just fails.
        if (error) *error = "out of memory";
        ok = false;
    }
    if (!ok || out.width <= 0 || out.height <= 0) {
        out = ImagePixels{};
        return false;
    }
    return true;
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                       const std::string& path) {
    return engine::create<Texture2D>(width, height, std::move(rgba), path);
}

bool Texture2D::init(int width, int height, std::vector<uint8_t> rgba, const std::string& path) {
    // A 2 x 3 picture must bring exactly 24 bytes; otherwise the texture is left untouched.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    _path = path;
    updatePixels(width, height, std::move(rgba));
    return true;
}

// Does not check the buffer against the size as init does: the caller must pass width * height * 4
// bytes.
void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _generation = ++gGeneration;
}

unsigned Texture2D::getLatestGeneration() { return gGeneration; }

Texture2D* Texture2D::createWithImageData(const std::vector<uint8_t>& bytes,
                                          const std::string& path) {
    // Empty input returns null without a log line, unlike a failed decode.
    if (bytes.empty()) return nullptr;
    ImagePixels image;
    std::string error;
    if (!decodeImage(bytes, image, &error)) {
        log("Texture2D: cannot decode %s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    return createWithPixels(image.width, image.height, std::move(image.rgba), path);
}

bool Texture2D::isOpaque() const {
    // _opaqueKnown is needed beside the generation: both generations start at 0 and would match
    // before any scan.
    if (_opaqueKnown && _opaqueGeneration == _generation) return _opaque;
    // Reads the alpha bytes at 3, 7, 11 and so on, stopping at the first below 255. A texture
    // without pixels counts as not opaque.
    bool opaque = !_pixels.empty();
    for (size_t i = 3; opaque && i < _pixels.size(); i += 4) opaque = _pixels[i] == 255;
    _opaque = opaque;
    _opaqueGeneration = _generation;
    _opaqueKnown = true;
    return opaque;
}

}  // namespace engine
