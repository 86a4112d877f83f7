/*
 * Checks TextureAtlas both as a parser of atlas text and as the owner of its page textures. The
 * parsing tests read the shared fixture or inline strings and compare pages, regions, defaults and
 * error messages. The loading tests go through createFromFile, which finds page images in the
 * TextureCache by path, and follow the texture references from pool to cache to atlas to show who
 * keeps a page alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SkeletonFixtures.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/TextureAtlas.h"

using namespace engine;

namespace {

TEST(TextureAtlasTest, ReadsPagesRegionsAndTextureCoordinates) {
    auto atlas = skeleton_fixtures::atlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const TextureAtlas::Page& page = atlas->getPages()[0];
    EXPECT_EQ(page.name, "page.png");
    EXPECT_EQ(page.width, 256);
    EXPECT_EQ(page.height, 128);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, "Linear");
    EXPECT_EQ(page.repeat, "none");
    // Guards the lookups below: a property line mistaken for a region name would change this
    // count.
    EXPECT_EQ(atlas->getRegions().size(), 5u);

    const TextureAtlas::Region* eye = atlas->findRegion("eye");
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->x, 64);
    EXPECT_EQ(eye->width, 16);
    // orig defaults to the size, offset to zero, index to -1.
    EXPECT_EQ(eye->originalWidth, 16);
    EXPECT_EQ(eye->originalHeight, 16);
    EXPECT_EQ(eye->offsetX, 0);
    EXPECT_EQ(eye->index, -1);
    // Coordinates are pixels divided by the page size: the eye starts at x 64 and is 16 wide, so u
    // is 64 / 256 and u2 is 80 / 256.
    EXPECT_FLOAT_EQ(eye->u, 64.0f / 256);
    EXPECT_FLOAT_EQ(eye->u2, 80.0f / 256);
    EXPECT_FLOAT_EQ(eye->v, 0);
    EXPECT_FLOAT_EQ(eye->v2, 16.0f / 128);

    // A turned 20 x 10 region occupies 10 x 20 pixels of the page.
    const TextureAtlas::Region* turned = atlas->findRegion("turned");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->rotate);
    EXPECT_FLOAT_EQ(turned->u2 - turned->u, 10.0f / 256);
    EXPECT_FLOAT_EQ(turned->v2 - turned->v, 20.0f / 128);
    // An unknown name gives null, so callers have to test the result before using it.
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(TextureAtlasTest, ReadsSeveralPagesAndTrimmedRegions) {
    // The blank line ends the first page, so the next name opens a new page and not another
    // region. Values may have spaces after the commas, and the offset may be negative.
    const char* text =
        "a.png\nsize: 100, 100\nfilter: Nearest, Nearest\nhead\n  xy: 10, 20\n  size: 30, 40\n"
        "  orig: 50, 60\n  offset: 5, -6\n  index: 3\n  split: 1, 2, 3, 4\n\n"
        "b.png\nsize: 10,10\ntail\n  xy: 0,0\n  size: 10,10\n";
    std::string error;
    auto atlas = TextureAtlas::parse(text, "dir/", false, &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // The directory is put in front of the name as it is, so it has to bring its own slash.
    EXPECT_EQ(atlas->getPages()[1].path, "dir/b.png");
    EXPECT_EQ(atlas->getPages()[0].magFilter, "Nearest");
    const TextureAtlas::Region* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    // A region refers to its page by index into getPages(), not by pointer.
    EXPECT_EQ(head->page, 0);
    EXPECT_EQ(head->originalWidth, 50);
    EXPECT_EQ(head->originalHeight, 60);
    EXPECT_EQ(head->offsetX, 5);
    EXPECT_EQ(head->offsetY, -6);
    EXPECT_EQ(head->index, 3);
    EXPECT_EQ(atlas->findRegion("tail")->page, 1);
}

TEST(TextureAtlasTest, RejectsBadValuesWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no page"},
        {"\n\n   \n", "no page"},
        {"p.png\nsize: 10\n", "line 2: bad page size"},
        {"p.png\nsize: -1, 10\n", "line 2: bad page size"},
        {"p.png\nr\n  xy: 1, x\n", "line 3: bad xy of region r"},
        {"p.png\nr\n  size: 99999999999, 1\n", "line 3: bad size of region r"},
        {"p.png\nr\n  rotate: sideways\n", "line 3: bad rotate value"},
        {"p.png\nr\n  index: one\n", "line 3: bad index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(TextureAtlas::parse(c.text, "", false, &error), nullptr);
        // Searches for a part of the message, so the text around it may vary.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(TextureAtlasTest, LoadsPageImagesThroughTheTextureCacheAndKeepsThem) {
    auto dir = std::filesystem::temp_directory_path() / "moxalo_atlas_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the atlas is completely written
    // before it is loaded.
    std::ofstream(dir / "two.atlas")
        << "page.png\nsize: 4,4\nr\n  xy: 0,0\n  size: 4,4\n\nlost.png\nq\n  size: 1,1\n";
    std::string pagePath = (dir / "page.png").string();
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
    cache->addTexture(pagePath, texture);
    // Without this the pool's reference would keep the texture in use, and the last check, that it
    // gets dropped, would fail.
    AutoreleasePool::current().drain();  // the cache's reference is the only one left

    std::string error;
    auto atlas = TextureAtlas::createFromFile((dir / "two.atlas").string(), true, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->getPages()[0].texture, texture);
    // A page without an image does not fail the load; its texture stays null, so users of a page
    // have to allow for that.
    EXPECT_EQ(atlas->getPages()[1].texture, nullptr);  // the image does not exist
    // The atlas holds its page, so dropping unused textures keeps it.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(pagePath), texture);
    // Gives up the atlas's reference, leaving just the cache's own, which does not count as use.
    atlas.reset();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(pagePath), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(TextureAtlasTest, AMissingFileIsReportedByName) {
    std::string error;
    EXPECT_EQ(TextureAtlas::createFromFile("/nonexistent/x.atlas", true, &error), nullptr);
    // The message comes back without a prefix; SkeletonNode puts its own name in front when it
    // logs this text.
    EXPECT_EQ(error, "Unable to read atlas file: /nonexistent/x.atlas");
}

}  // namespace
