// The recorder's regions: what changed between two recordings, and what an opaque
// draw over the change hides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Records small 320 x 160 frames into pairs of recorders and asks the later one which regions
// differ from the earlier. Each frame goes through reset, beginFrame, the draws and endFrame
// before it is compared, and the draws are kept in the order given, so a cover listed last lies on
// top. One test varies what covers a moving picture; the other moves one part inside a single
// triangle draw, then changes the pixels of the texture both parts share.
struct Quad {
    // Null makes the quad a solid fill in the vertex colour.
    Texture2D* texture;
    Rect rect;
    uint8_t alpha = 255;
};

// The textures a test makes are autoreleased; no director drains the pool here.
class FrameRecorderTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

void record(FrameRecorder& recorder, const std::vector<Quad>& quads) {
    recorder.reset(Size(320, 160));
    recorder.beginFrame(Color4B(0, 0, 0, 255));
    for (const Quad& quad : quads) {
        Color4B colour(255, 255, 255, quad.alpha);
        const Rect& r = quad.rect;
        Vertex corners[4] = {{{r.getMinX(), r.getMinY()}, colour, {0, 1}},
                             {{r.getMaxX(), r.getMinY()}, colour, {1, 1}},
                             {{r.getMinX(), r.getMaxY()}, colour, {0, 0}},
                             {{r.getMaxX(), r.getMaxY()}, colour, {1, 0}}};
        recorder.drawQuad(quad.texture, corners);
    }
    recorder.endFrame();
}

TEST_F(FrameRecorderTest, AChangeThatAnOpaqueDrawAfterItHidesMakesNoRegion) {
    RefPtr<Texture2D> opaque(Texture2D::createWithPixels(1, 1, {10, 20, 30, 255}));
    RefPtr<Texture2D> seeThrough(Texture2D::createWithPixels(1, 1, {10, 20, 30, 254}));
    RefPtr<Texture2D> mover(Texture2D::createWithPixels(1, 1, {200, 0, 0, 255}));
    // The change spans x 40 to 90 and y 40 to 70, old and new place together; a cover hides it
    // only if it is opaque over both squares.
    const Rect from(40, 40, 20, 20), to(70, 50, 20, 20);
    struct Case {
        const char* what;
        Quad cover;
        bool hidden;  // no region at all
    };
    // The picture at 30, 30 reaches 130, 90 and so holds both places. The fill over the old place
    // ends at x 70, where the new place begins, and the last one starts at 41, leaving a strip of
    // the old place at x 40 and y 40 bare.
    const Case cases[] = {
        {"a solid fill over both places", {nullptr, Rect(0, 0, 320, 160)}, true},
        {"an opaque picture over both places", {opaque.get(), Rect(30, 30, 100, 60)}, true},
        {"a picture with one translucent pixel", {seeThrough.get(), Rect(0, 0, 320, 160)}, false},
        {"a solid fill drawn translucent", {nullptr, Rect(0, 0, 320, 160), 200}, false},
        {"a fill over the old place only", {nullptr, Rect(30, 30, 40, 40)}, false},
        {"a fill that stops a pixel short", {nullptr, Rect(41, 41, 60, 40)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRecorder last, now;
        record(last, {{mover.get(), from}, c.cover});
        record(now, {{mover.get(), to}, c.cover});
        std::vector<Rect> regions;
        // The call must succeed even when nothing shows, so an empty list counts as an answer and
        // not as a failed comparison.
        ASSERT_TRUE(now.changedRegions(last, regions));
        EXPECT_EQ(regions.empty(), c.hidden);
    }

    // The cover must be the same in both frames: one that goes with the change
    // is itself a change.
    FrameRecorder last, now;
    record(last, {{mover.get(), from}});
    record(now, {{mover.get(), to}, {nullptr, Rect(0, 0, 320, 160)}});
    std::vector<Rect> regions;
    // Either outcome passes, a refusal to compare or at least one region; only success with no
    // region is wrong.
    EXPECT_FALSE(now.changedRegions(last, regions) && regions.empty());
}

// Two quads in one draw, as a skeleton draws its parts.
void recordPair(FrameRecorder& recorder, Texture2D* texture, const Rect& first,
                const Rect& second) {
    recorder.reset(Size(320, 160));
    recorder.beginFrame(Color4B(0, 0, 0, 255));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Rect& r : {first, second}) {
        // Taken before the four corners are added, so the second quad's indices become 4, 5, 6, 6,
        // 5, 7.
        int base = int(vertices.size());
        Color4B white(255, 255, 255, 255);
        vertices.push_back({{r.getMinX(), r.getMinY()}, white, {0, 1}});
        vertices.push_back({{r.getMaxX(), r.getMinY()}, white, {1, 1}});
        vertices.push_back({{r.getMinX(), r.getMaxY()}, white, {0, 0}});
        vertices.push_back({{r.getMaxX(), r.getMaxY()}, white, {1, 0}});
        for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
    }
    recorder.drawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    recorder.endFrame();
}

TEST_F(FrameRecorderTest, APartThatMovesInsideOneDrawMakesARegionAroundThatPartOnly) {
    RefPtr<Texture2D> texture(Texture2D::createWithPixels(1, 1, {200, 0, 0, 128}));
    const Rect still(10, 10, 20, 20);
    FrameRecorder last, now;
    recordPair(last, texture.get(), still, Rect(200, 100, 10, 10));
    recordPair(now, texture.get(), still, Rect(204, 100, 10, 10));
    std::vector<Rect> regions;
    ASSERT_TRUE(now.changedRegions(last, regions));
    // Without this, an empty list would pass the loop below unchecked.
    ASSERT_FALSE(regions.empty());
    for (const Rect& region : regions) {
        // The moving part covers x 200 to 214 over both frames, so the bounds leave some slack
        // around it, while the still part ends at x 30.
        EXPECT_GE(region.getMinX(), 176) << "the still part stays out";
        EXPECT_LE(region.getMaxX(), 240);
    }

    // New pixels in the same texture change every part.
    FrameRecorder again;
    // The recording that follows repeats the geometry of now with the same texture object, so only
    // the pixels differ.
    texture->updatePixels(1, 1, {0, 200, 0, 128});
    recordPair(again, texture.get(), still, Rect(204, 100, 10, 10));
    ASSERT_TRUE(again.changedRegions(now, regions));
    bool stillPart = false;
    // Regions left from the first comparison start at 176 or beyond, so they cannot satisfy this.
    for (const Rect& region : regions) stillPart |= region.getMinX() <= 10;
    EXPECT_TRUE(stillPart);
}

}  // namespace
