// Pictures' pixel buffers go back to the system when freed, however many came and
// went before: hours of play must not leave the freed ones resident in the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/TextureCache.h"

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(TextureCacheMemoryTest, PictureSizedBlocksStayMappedAloneAfterOthersWereFreed) {
    engine::TextureCache::getInstance();
    constexpr size_t kPicture = size_t(1600) * 800 * 4;  // a window-sized background
    volatile char sink = 0;
    // A few pictures decoded and dropped, then one more, as a screen change does.
    for (int i = 0; i < 3; ++i) {
        std::vector<char> picture(kPicture, char(i + 1));
        sink = picture[kPicture / 2];
    }
    size_t mappedBefore = mallinfo2().hblkhd;
    auto* picture = static_cast<char*>(malloc(kPicture));
    ASSERT_TRUE(picture);
    picture[kPicture - 1] = sink;
    size_t mapped = mallinfo2().hblkhd - mappedBefore;
    free(picture);
    EXPECT_GE(mapped, kPicture) << "the picture came from a heap, where freed ones stay resident";
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "freed, it went back to the system";
}
#endif

}  // namespace
