// An image in memory, drawable by any renderer. The pixels stay with the texture
// (RGBA, 8 bits each) so that a renderer created later, such as the offscreen
// one of a headless screenshot, can upload them when it first draws the texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

// Decoded pixels: RGBA, 8 bits each, rows from the top.
struct ImagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// The largest picture decoded: a side of at most kMaxImageSide pixels and at most
// kMaxImagePixels pixels in all (256 MiB of RGBA).
constexpr int kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(8192) * 8192;
// Decodes PNG, WebP or JPEG bytes into `out`; PNG and WebP straight into the
// buffer, with no copy. Any thread may call it. False (with `error`) when the
// bytes are not an image, claim a picture larger than the limits above (checked
// before any pixel buffer is allocated) or memory runs out.
bool decodeImage(const std::vector<uint8_t>& bytes, ImagePixels& out, std::string* error);

class Texture2D : public Ref {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                       const std::string& path = "");
    // Decodes PNG, WebP or JPEG bytes; null when they are not an image.
    static Texture2D* createWithImageData(const std::vector<uint8_t>& bytes,
                                          const std::string& path = "");

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    const std::string& getPath() const { return _path; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Replaces the pixels (same or new size); renderers upload again.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    // Changes each time the pixels change, so renderers know their copy is stale.
    unsigned getGeneration() const { return _generation; }
    // The newest generation of any texture: it moves whenever pixels change.
    static unsigned getLatestGeneration();
    // Linear filtering (the default) or nearest.
    void setAntiAlias(bool on) { _antiAlias = on; }
    bool isAntiAlias() const { return _antiAlias; }
    // Whether every pixel is fully opaque; worked out once for each generation.
    bool isOpaque() const;

    ~Texture2D() override;

    bool init(int width, int height, std::vector<uint8_t> rgba, const std::string& path);

private:
    Texture2D() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    std::string _path;
    unsigned _generation = 0;
    bool _antiAlias = true;
    mutable unsigned _opaqueGeneration = 0;
    mutable bool _opaque = false, _opaqueKnown = false;
};

}  // namespace engine
