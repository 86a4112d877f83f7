// The recorder's regions: what changed between two recordings, and what an opaque
// draw over the change hides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

struct Quad {
    Texture2D* texture;
    Rect rect;
    uint8_t alpha = 255;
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

TEST(FrameRecorderTest, AChangeThatAnOpaqueDrawAfterItHidesMakesNoRegion) {
    RefPtr<Texture2D> opaque(Texture2D::createWithPixels(1, 1, {10, 20, 30, 255}));
    RefPtr<Texture2D> seeThrough(Texture2D::createWithPixels(1, 1, {10, 20, 30, 254}));
    RefPtr<Texture2D> mover(Texture2D::createWithPixels(1, 1, {200, 0, 0, 255}));
    const Rect from(40, 40, 20, 20), to(70, 50, 20, 20);
    struct Case {
        const char* what;
        Quad cover;
        bool hidden;  // no region at all
    };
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
        ASSERT_TRUE(now.changedRegions(last, regions));
        EXPECT_EQ(regions.empty(), c.hidden);
    }

    // The cover must be the same in both frames: one that goes with the change
    // is itself a change.
    FrameRecorder last, now;
    record(last, {{mover.get(), from}});
    record(now, {{mover.get(), to}, {nullptr, Rect(0, 0, 320, 160)}});
    std::vector<Rect> regions;
    EXPECT_FALSE(now.changedRegions(last, regions) && regions.empty());
}

}  // namespace
