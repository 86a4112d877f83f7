// Feeds any bytes to the text atlas reader. An accepted atlas must describe only
// regions of existing pages with finite texture coordinates.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/skeleton/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto atlas = engine::TextureAtlas::parse(std::string(reinterpret_cast<const char*>(data), size),
                                             "fuzz/", false, &error);
    if (!atlas) {
        if (error.empty()) std::abort();  // a failure must say why
        return 0;
    }
    for (const engine::TextureAtlas::Region& region : atlas->getRegions()) {
        if (region.page < 0 || size_t(region.page) >= atlas->getPages().size()) std::abort();
        if (!std::isfinite(region.u) || !std::isfinite(region.v2)) std::abort();
        if (atlas->findRegion(region.name) == nullptr) std::abort();
    }
    return 0;
}
