// Real drawing through the SDL software renderer, read back pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::LogCapture;

namespace {

// Gives each test an offscreen target with the same 64 by 32 size as the scene, so one scene unit
// is one pixel and positions can be checked directly.
class RenderingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Director::getInstance()->setWinSize(Size(64, 32));
        renderer = SdlRenderer::createOffscreen(64, 32);
        ASSERT_TRUE(renderer);
    }
    // RGBA of the pixel at x, y counted from the bottom-left.
    std::array<int, 4> pixel(int x, int y) {
        int w = 0, h = 0;
        auto pixels = renderer->readPixels(w, h);
        // The pixels come with the top row first, four bytes each, so y is turned over. For x 5, y
        // 5 in a 64 by 32 target the row is 26 and the offset (26 * 64 + 5) * 4 = 6676.
        const uint8_t* p = &pixels[(size_t(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::unique_ptr<SdlRenderer> renderer;
};

Texture2D* twoColourTexture() {
    // Left pixel red, right pixel blue.
    return Texture2D::createWithPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
}

TEST_F(RenderingTest, ColourLayerAndSpriteLandWhereTheSceneSaysWithBottomLeftOrigin) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 16));  // lower half green
    Sprite* sprite = Sprite::createWithTexture(twoColourTexture());
    // With the anchor in the corner, the 2 by 1 picture scaled by 8 covers x 40 to 56 and y 20 to
    // 28: red up to x 48, blue after it.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setScale(8);
    sprite->setPosition(40, 20);
    // Smoothing would blend red and blue around the seam, and the checks below want exact colours.
    sprite->getTexture()->setAntiAlias(false);
    scene->addChild(sprite);
    Director::getInstance()->drawScene(*renderer);
    EXPECT_EQ(pixel(5, 5), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(5, 25), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(43, 24), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(52, 24), (std::array<int, 4>{0, 0, 255, 255}));
    // The flip swaps the halves inside the same rectangle, so the pixel that was red must now be
    // blue.
    sprite->setFlippedX(true);
    Director::getInstance()->drawScene(*renderer);
    EXPECT_EQ(pixel(43, 24), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(RenderingTest, OpacityAndTintReachThePixels) {
    Scene* scene = runScene();
    auto* layer = LayerColor::create(Color4B(255, 255, 255, 255), 64, 32);
    // White at 128 of 255 over black comes out near 128; the check allows 2 either way for
    // rounding in the blend.
    layer->setOpacity(128);
    scene->addChild(layer);
    Sprite* sprite =
        Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {255, 255, 255, 255}));
    sprite->setScale(10);
    sprite->setPosition(50, 16);
    // The tint multiplies the white picture, leaving pure red. The sprite is opaque, so nothing of
    // the grey layer below shows through.
    sprite->setColor({255, 0, 0});
    scene->addChild(sprite);
    Director::getInstance()->drawScene(*renderer);
    auto grey = pixel(5, 5);
    EXPECT_NEAR(grey[0], 128, 2);
    EXPECT_EQ(pixel(50, 16), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(RenderingTest, ClipRectanglesNestAndLimitDrawing) {
    // Corners go bottom-left, bottom-right, top-left, top-right, and together cover the whole
    // target, so any dark pixel is the work of the clip.
    Vertex quad[4] = {{{0, 0}, Color4B::WHITE, {}},
                      {{64, 0}, Color4B::WHITE, {}},
                      {{0, 32}, Color4B::WHITE, {}},
                      {{64, 32}, Color4B::WHITE, {}}};
    renderer->beginFrame(Color4B::BLACK);
    renderer->pushClipRect(Rect(0, 0, 32, 32));
    renderer->pushClipRect(Rect(16, 0, 48, 16));  // intersected: x 16..32, y 0..16
    renderer->drawQuad(nullptr, quad);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->endFrame();
    // The four probes lie inside both rectangles, only in the first, only in the second, and in
    // the first but above the second. If the inner clip replaced the outer one, the third would be
    // white.
    EXPECT_EQ(pixel(20, 8)[0], 255);
    EXPECT_EQ(pixel(10, 8)[0], 0);
    EXPECT_EQ(pixel(40, 8)[0], 0);
    EXPECT_EQ(pixel(20, 20)[0], 0);
}

TEST_F(RenderingTest, TextureCacheLoadsPngOnceAndDropsUnusedTextures) {
    auto dir = std::filesystem::temp_directory_path() / ("moxalo-tex-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "textures");
    // Make a real PNG by drawing and saving one.
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(10, 200, 30, 255), 64, 32));
    Director::getInstance()->drawScene(*renderer);
    ASSERT_TRUE(renderer->savePng((dir / "textures" / "green.png").string()));

    auto* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.string());
    auto* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("textures/green.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    // Byte 1 is the green of the first pixel; 200 shows that drawing, saving and loading kept both
    // the value and the channel order.
    EXPECT_EQ(texture->getPixels()[1], 200);
    // The same pointer means the second request was met from the cache and not decoded again.
    EXPECT_EQ(cache->addImage("textures/green.png"), texture);
    EXPECT_EQ(cache->addImage("textures/missing.png"), nullptr);
    Sprite* holder = Sprite::create("textures/green.png");
    // A reference of the test's own, on top of the pool's. Releasing it below leaves the pool's in
    // place, so the texture becomes unused only after a frame has passed.
    holder->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("textures/green.png"), texture) << "a sprite still holds it";
    holder->release();
    frames(1);  // the pool lets go of the sprite at the end of the frame
    cache->removeUnusedTextures();
    // The file still exists at this point, so this also shows that asking by key only looks in the
    // cache and never loads.
    EXPECT_EQ(cache->getTextureForKey("textures/green.png"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderingTest, UnusedTexturesStayWithinABudgetDroppingTheOnesAskedForLongestAgo) {
    auto* cache = TextureCache::getInstance();
    auto add = [cache](const std::string& key) {  // 1 KB of pixels each
        cache->addTexture(key, Texture2D::createWithPixels(16, 16, std::vector<uint8_t>(1024)));
    };
    for (const char* key : {"budget/a", "budget/b", "budget/c", "budget/d"}) add(key);
    RefPtr<Texture2D> held(cache->getTextureForKey("budget/a"));
    frames(1);                            // the pool lets go of the new textures
    cache->getTextureForKey("budget/b");  // asked for again: kept longest
    cache->trimUnused(2048);
    // Unused: b, c, d (3 KB); c was asked for longest ago, then d.
    EXPECT_EQ(cache->getTextureForKey("budget/c"), nullptr);
    EXPECT_NE(cache->getTextureForKey("budget/d"), nullptr);
    EXPECT_NE(cache->getTextureForKey("budget/b"), nullptr);
    cache->trimUnused(0);
    EXPECT_EQ(cache->getTextureForKey("budget/b"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("budget/d"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("budget/a"), held.get()) << "one in use is never dropped";
    cache->removeTextureForKey("budget/a");
}

TEST_F(RenderingTest, PreparedImagesMatchDirectDecodesAndSurviveOneCleanUp) {
    auto dir = std::filesystem::temp_directory_path() / ("moxalo-prep-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "textures");
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(10, 200, 30, 255), 64, 32));
    Director::getInstance()->drawScene(*renderer);
    ASSERT_TRUE(renderer->savePng((dir / "textures" / "green.png").string()));
    std::ofstream(dir / "textures" / "broken.png") << "\x89PNG\r\n\x1a\nnot really";
    auto* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.string());
    auto bytes = files->getDataFromFile("textures/green.png");
    ImagePixels direct;
    ASSERT_TRUE(decodeImage(bytes, direct, nullptr));

    auto* cache = TextureCache::getInstance();
    LogCapture log;
    cache->prepareImages({"textures/green.png", "textures/broken.png", "textures/missing.png"});
    // Taken while (or after) the worker decodes it: the same pixels either way.
    Texture2D* texture = cache->addImage("textures/green.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixels(), direct.rgba);
    EXPECT_EQ(cache->addImage("textures/broken.png"), nullptr);
    EXPECT_EQ(std::count_if(
                  log.lines.begin(), log.lines.end(),
                  [](const std::string& l) { return l.find("broken.png") != std::string::npos; }),
              1);
    while (cache->getPreparingCount() > 0) cache->update(nullptr);

    // More than the workers at once: those still queued are decoded by the caller,
    // each once, and the frame's update adopts nothing twice.
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) {
        many.push_back("textures/copy" + std::to_string(i) + ".png");
        std::filesystem::copy_file(dir / "textures" / "green.png", dir / many.back());
    }
    cache->prepareImages(many);
    std::map<std::string, Texture2D*> taken;
    for (auto it = many.rbegin(); it != many.rend(); ++it) {
        Texture2D* copy = cache->addImage(*it);
        ASSERT_TRUE(copy) << *it;
        EXPECT_EQ(copy->getPixels(), direct.rgba) << *it;
        taken[*it] = copy;
    }
    EXPECT_EQ(cache->getPreparingCount(), 0u);
    cache->update(nullptr);
    for (const std::string& file : many)
        EXPECT_EQ(cache->getTextureForKey(file), taken[file]) << file;

    // Prepared and adopted by a frame, but not used yet: the next clean-up spares it.
    cache->removeAllTextures();
    cache->prepareImages({"textures/green.png"});
    while (cache->getPreparingCount() > 0) cache->update(renderer.get());
    ASSERT_TRUE(cache->getTextureForKey("textures/green.png"));
    cache->removeUnusedTextures();
    EXPECT_TRUE(cache->getTextureForKey("textures/green.png")) << "spared once";
    frames(1);  // the pool lets go of the new texture
    cache->removeUnusedTextures();
    EXPECT_FALSE(cache->getTextureForKey("textures/green.png"));

    // Loaded and unused when the next screen asks for it again: kept for it
    // as if decoded now, not dropped by the clean-up that screen starts with.
    Texture2D* loaded = cache->addImage("textures/green.png");
    ASSERT_TRUE(loaded);
    frames(1);
    cache->prepareImages({"textures/green.png"});
    EXPECT_EQ(cache->getPreparingCount(), 0u) << "nothing to decode again";
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("textures/green.png"), loaded) << "spared once";
    cache->removeUnusedTextures();
    EXPECT_FALSE(cache->getTextureForKey("textures/green.png"));

    // Prepared and waiting for its screen, it is not trimmed as unused however
    // small the budget, for a few seconds; then it is like any other.
    cache->prepareImages({"textures/green.png"});
    while (cache->getPreparingCount() > 0) cache->update(nullptr);
    frames(1);  // held by the cache alone
    cache->trimUnused(0);
    EXPECT_TRUE(cache->getTextureForKey("textures/green.png")) << "awaited";
    for (int i = 0; i < 300; ++i) cache->update(nullptr);
    cache->trimUnused(0);
    EXPECT_FALSE(cache->getTextureForKey("textures/green.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderingTest, ASavedScreenshotReadsBackPixelForPixel) {
    // Tall enough to be cut into several strips, with colours that vary along rows.
    renderer = SdlRenderer::createOffscreen(97, 131);
    ASSERT_TRUE(renderer);
    std::vector<uint8_t> gradient(size_t(97) * 131 * 4);
    // A row is 97 * 4 = 388 bytes. The cast keeps the value modulo 256, so the first row starts
    // with 0 and the second with 388 * 7 = 2716, which gives 156. Rows thus differ, and a strip
    // put in the wrong place would show.
    for (size_t i = 0; i < gradient.size(); ++i) gradient[i] = uint8_t(i * 7 + i / 389);
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(97, 131, gradient));
    sprite->setAnchorPoint(Vec2::ZERO);
    scene->addChild(sprite);
    Director::getInstance()->drawScene(*renderer);
    int w = 0, h = 0;
    // The file is compared with what the target shows and not with the gradient, because the alpha
    // bytes vary too and blending changes the colours.
    std::vector<uint8_t> shown = renderer->readPixels(w, h);
    auto path = std::filesystem::temp_directory_path() /
                ("moxalo-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(renderer->savePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ImagePixels read;
    std::string error;
    ASSERT_TRUE(decodeImage(bytes, read, &error)) << error;
    EXPECT_EQ(read.width, w);
    EXPECT_EQ(read.height, h);
    EXPECT_EQ(read.rgba, shown);
    std::filesystem::remove(path);
}

TEST_F(RenderingTest, AMissingImageShowsTheErrorImage) {
    Sprite* sprite = Sprite::create("textures/not-there.png");
    ASSERT_TRUE(sprite->getTexture());
    // A sprite never ends up without a texture here, while the cache itself answers a missing file
    // with null. The sprite takes the error image's size of 64 by 64.
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->getErrorTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
}

}  // namespace

namespace {

// Pseudo-random opaque and translucent pixels, so that a sample taken one texel
// off shows.
Texture2D* noiseTexture(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (uint8_t& byte : rgba) {
        // Unsigned arithmetic wraps, so a seed gives the same pixels on every run. The top byte is
        // used because the low bits of such a sequence repeat quickly: the lowest byte comes round
        // after at most 256 steps, or 64 pixels.
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return Texture2D::createWithPixels(width, height, std::move(rgba));
}

// A scene of a scaled background, a translucent layer, a rotated picture, a
// clipped one and a small one that moves by fractions of a pixel, changed step by
// step: each step must be drawn only where it changed, into `kept`, and then
// show what `whole` (a whole redraw of the same scene) shows, pixel for pixel.
class PartialRedrawTest : public RenderingTest {
protected:
    static constexpr int kWidth = 320, kHeight = 192;

    // Builds the scene, lets the director draw it into `kept`, then applies the steps one by one.
    // `whole` is called after each step and must return the pixels of the scene as it stands then,
    // in the same size and layout.
    void checkRedrawsInParts(SdlRenderer& kept,
                             const std::function<std::vector<uint8_t>()>& whole) {
        Director* director = Director::getInstance();
        director->setRenderer(&kept);
        Scene* scene = runScene();
        auto* background = Sprite::createWithTexture(noiseTexture(37, 23, 1));
        background->setAnchorPoint(Vec2::ZERO);
        // About 8.65 and 8.35 pixels to a texel, so texel edges fall between pixels. A region
        // sampled from a slightly wrong start would differ from the whole redraw.
        background->setScale(kWidth / 37.0f, kHeight / 23.0f);
        scene->addChild(background);
        // Being translucent, it would come out too strong if it were blended again over old pixels
        // that had not been restored first.
        scene->addChild(LayerColor::create(Color4B(20, 60, 200, 90), 90, 60));
        auto* turned = Sprite::createWithTexture(noiseTexture(19, 11, 2));
        turned->getTexture()->setAntiAlias(false);
        turned->setPosition(110, 60);
        turned->setScale(1.7f);
        turned->setRotation(17);
        scene->addChild(turned);
        auto* clip = ClippingNode::create(LayerColor::create(Color4B::WHITE, 50, 30));
        clip->setPosition(20, 50);
        // At 40 units high it is taller than the 30 units of the clip, so part of it is cut off
        // and a redraw has to respect the clip too.
        auto* clipped = Sprite::createWithTexture(noiseTexture(40, 40, 3));
        clipped->setPosition(25, 15);
        clip->addChild(clipped);
        scene->addChild(clip);
        auto* mover = Sprite::createWithTexture(noiseTexture(9, 7, 4));
        mover->setPosition(70.3f, 30.6f);
        scene->addChild(mover);
        frames(2);  // a window's first frame may be drawn whole twice

        struct Step {
            const char* what;
            std::function<void()> change;
        };
        // The order matters: each change builds on the scene the earlier ones left. The closures
        // refer to local variables, which is fine as they run before this method returns.
        std::vector<Step> steps = {
            {"a fractional move", [&] { mover->setPosition(71.45f, 31.2f); }},
            // The same region again: what lies under the mover may be put back.
            {"again in the same place", [&] { mover->setPosition(71.9f, 31.65f); }},
            {"a turn and a fade",
             [&] {
                 turned->setRotation(21.5f);
                 turned->setOpacity(140);
             }},
            {"inside a clip", [&] { clipped->setPosition(31.7f, 9.2f); }},
            {"a new draw and a gone one",
             [&] {
                 // Nothing else here holds on to the mover, so it may be gone after this. Steps
                 // that use it have to come earlier.
                 mover->removeFromParent();
                 auto* added = Sprite::createWithTexture(noiseTexture(13, 5, 5));
                 added->setPosition(140.5f, 12.25f);
                 scene->addChild(added);
             }},
            {"two far apart at once",
             [&] {
                 // Two separate places change before a single frame, and both must be brought up
                 // to date in it. That still counts as one partial frame.
                 clipped->setColor(Color3B(255, 128, 0));
                 turned->setPosition(112.6f, 58.1f);
             }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Read anew for every step, because `whole` may make the director draw frames of its
            // own in between.
            unsigned long partial = director->getPartialFrames();
            step.change();
            frames(1);
            // Without this check a director that redrew everything each time would pass the pixel
            // comparison too.
            EXPECT_EQ(director->getPartialFrames(), partial + 1) << "drawn only where it changed";
            int w = 0, h = 0;
            // The order of the two is essential: `whole` may draw over the same target, so the
            // partial result has to be read first. Declarators in one declaration are evaluated
            // from left to right.
            std::vector<uint8_t> redrawn = kept.readPixels(w, h), expected = whole();
            ASSERT_EQ(redrawn.size(), expected.size());
            // Counting the bytes that differ gives one short number on failure instead of two
            // dumps of 320 * 192 * 4 = 245760 bytes.
            size_t differing = 0;
            for (size_t i = 0; i < redrawn.size(); ++i) differing += redrawn[i] != expected[i];
            EXPECT_EQ(differing, 0u);
        }
        // The renderer belongs to the caller and may be destroyed soon after this returns, so the
        // director must not keep pointing at it.
        director->setRenderer(nullptr);
    }
};

TEST_F(PartialRedrawTest, AFrameRedrawnOnlyWhereItChangedMatchesAWholeRedrawPixelForPixel) {
    Director::getInstance()->setWinSize(Size(kWidth, kHeight));
    auto kept = SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_TRUE(kept);
    checkRedrawsInParts(*kept, [] {
        // A new renderer for each comparison has no earlier picture to reuse. Drawing the scene
        // straight into it leaves `kept` and the director's frame counts for it out of play.
        auto whole = SdlRenderer::createOffscreen(kWidth, kHeight);
        Director::getInstance()->drawScene(*whole);
        int w = 0, h = 0;
        return whole->readPixels(w, h);
    });
}

// The same in a real window, where the GL clips the regions and presents only
// them: against the same window drawn whole.
TEST_F(PartialRedrawTest, AWindowRedrawnOnlyWhereItChangedShowsWhatAWholeRedrawShows) {
#ifndef MOXALO_TESTS_NEED_DISPLAY
    // The skip returns from the test at once; the code below is still compiled, so it cannot go
    // stale in builds without a display.
    GTEST_SKIP() << "needs a display: configure with -DMOXALO_TESTS_NEED_DISPLAY=ON";
#endif
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("partial redraw", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // Lives in an inner block so that the renderer is destroyed before the window it draws to.
        auto kept = SdlRenderer::createForWindow(window, false);
        ASSERT_TRUE(kept);
        Director::getInstance()->setWinSize(kept->getTargetSize());
        // On a display with scaled pixels the target can be larger than the window's nominal size,
        // while the scene is laid out for exactly 320 by 192.
        ASSERT_EQ(kept->getTargetSize(), Size(kWidth, kHeight));
        SdlRenderer* shown = kept.get();
        checkRedrawsInParts(*kept, [this, shown] {
            unsigned long whole = Director::getInstance()->getDrawnFrames();
            // Forces a whole frame into the same window, so both pictures come from the same
            // driver and differ only in how much was drawn.
            Director::getInstance()->setNeedsRedraw();
            frames(1);
            // Nothing in the scene has changed since the partial frame. If this frame were left
            // out, the partial picture would be compared with itself and always match.
            EXPECT_EQ(Director::getInstance()->getDrawnFrames(), whole + 1);
            int w = 0, h = 0;
            return shown->readPixels(w, h);
        });
    }
    // Reached after the block above has released the renderer, which needs the window for as long
    // as it lives.
    SDL_DestroyWindow(window);
}

}  // namespace
