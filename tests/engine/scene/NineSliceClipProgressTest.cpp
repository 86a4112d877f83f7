// Nine-slice sprites, clipping nodes and progress timers: what each one draws.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "support/LogCount.h"
#include "support/RecordingRenderer.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::RecordingRenderer;

namespace {

// Four bytes of 255 per pixel give opaque white. The cast comes before the multiplication, so the
// byte count is worked out in size_t rather than int.
Texture2D* solidTexture(int w, int h) {
    return Texture2D::createWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
}

// Fixture for the three groups of tests below. The renderer is a member because draw() returns a
// reference into it, which has to stay valid for the rest of the test.
class DrawTest : public enginetest::SceneTest {
protected:
    // Each call draws the whole scene again and returns the same vector, so a reference kept from
    // an earlier call shows the new frame's draws.
    const std::vector<RecordingRenderer::Draw>& draw() {
        Director::getInstance()->drawScene(renderer);
        return renderer.draws;
    }
    RecordingRenderer renderer;
};

// Reduces the vertices to the sorted grid lines along one axis, of positions or of texture
// coordinates. Values less than 1e-4 apart count as one, so the 16 vertices of a 4 by 4 grid come
// down to four numbers however they are ordered.
std::vector<float> distinct(const std::vector<Vertex>& vertices, bool xAxis, bool texture) {
    std::vector<float> values;
    for (const Vertex& v : vertices) {
        float value =
            texture ? (xAxis ? v.texCoord.x : v.texCoord.y) : (xAxis ? v.position.x : v.position.y);
        if (std::find_if(values.begin(), values.end(),
                         [&](float o) { return std::abs(o - value) < 1e-4f; }) == values.end())
            values.push_back(value);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// Compares rectangles whose sides come from float percentages, where exact equality could fail on
// rounding alone.
bool near(const Rect& a, const Rect& b) {
    return std::abs(a.origin.x - b.origin.x) < 1e-3f && std::abs(a.origin.y - b.origin.y) < 1e-3f &&
           std::abs(a.size.width - b.size.width) < 1e-3f &&
           std::abs(a.size.height - b.size.height) < 1e-3f;
}

}  // namespace

using Scale9SpriteTest = DrawTest;

// Without cap insets each border is a third of the image, here 10 of 30 pixels.
TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    auto* panel = Scale9Sprite::createWithTexture(solidTexture(30, 30));
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    panel->setAnchorPoint({0, 0});
    panel->setContentSize(Size(300, 100));
    panel->setColor(Color3B(10, 20, 30));
    scene->addChild(panel);
    auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    // Four lines each way make 16 shared vertices, and nine cells of two triangles take 9 * 6 = 54
    // indices.
    EXPECT_EQ(draws[0].vertices.size(), 16u);
    EXPECT_EQ(draws[0].indices.size(), 54u);
    // The outer columns stay 10 wide, so the middle one runs from 10 to 300 - 10 = 290. The rows
    // end the same way at 100 - 10 = 90.
    EXPECT_EQ(distinct(draws[0].vertices, true, false), (std::vector<float>{0, 10, 290, 300}));
    EXPECT_EQ(distinct(draws[0].vertices, false, false), (std::vector<float>{0, 10, 90, 100}));
    auto us = distinct(draws[0].vertices, true, true);
    ASSERT_EQ(us.size(), 4u);
    // The texture is still cut at 10/30 and 20/30, whatever the size of the panel.
    EXPECT_NEAR(us[1], 1.0f / 3, 1e-4);
    EXPECT_NEAR(us[2], 2.0f / 3, 1e-4);
    EXPECT_EQ(draws[0].vertices[0].color, Color4B(10, 20, 30, 255));

    // Smaller than its two borders: the borders shrink together, nothing folds over.
    panel->setContentSize(Size(12, 8));
    // Two borders of 10 do not fit into 12 by 8, so each gets half: 6 across and 4 up. The middle
    // has no extent left and its two lines fall together, which leaves three distinct values
    // instead of four.
    auto& small = draw();
    EXPECT_EQ(distinct(small[0].vertices, true, false), (std::vector<float>{0, 6, 12}));
    EXPECT_EQ(distinct(small[0].vertices, false, false), (std::vector<float>{0, 4, 8}));
}

TEST_F(Scale9SpriteTest, CapInsetsAreKeptInsideTheImageAndOneByOnePixelsStretch) {
    auto* panel = Scale9Sprite::createWithTexture(solidTexture(40, 20), Rect(5, 2, 100, 100));
    // The rectangle starts at (5, 2) and is cut at the edges of the 40 x 20 image: 40 - 5 = 35
    // wide and 20 - 2 = 18 high.
    EXPECT_EQ(panel->getCapInsets(), Rect(5, 2, 35, 18));
    auto* pixel = Scale9Sprite::createWithTexture(solidTexture(1, 1));
    pixel->setAnchorPoint({0, 0});
    pixel->setContentSize(Size(700, 200));
    scene->addChild(pixel);
    auto& draws = draw();
    // The first panel was never added to the scene, so the one draw belongs to the single pixel.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(RecordingRenderer::bounds(draws[0]), Rect(0, 0, 700, 200));
}

TEST_F(Scale9SpriteTest, AnUnreadableFileShowsTheErrorImageAndSaysSo) {
    // The capture has to exist before create(), which logs the failure while it runs.
    testing_support::LogCapture log;
    auto* panel = Scale9Sprite::create("textures/no/such/panel.png");
    EXPECT_EQ(enginetest::countLines(log, "Scale9Sprite: cannot load textures/no/such/panel.png"),
              1);
    // A failed load still yields a panel with a texture and a size, so callers can lay it out
    // without checking for null.
    ASSERT_NE(panel->getTexture(), nullptr);
    EXPECT_GT(panel->getContentSize().width, 0);
}

using ClippingNodeTest = DrawTest;

TEST_F(ClippingNodeTest, ChildrenAreClippedToTheStencilsBoxOnScreen) {
    auto* stencil = Sprite::createWithTexture(solidTexture(100, 20));
    stencil->setAnchorPoint({0, 0});
    // The stencil's position counts in the clipping node's space, so that node's scale and
    // position apply to it too.
    stencil->setPosition(5, 0);
    auto* clip = ClippingNode::create(stencil);
    clip->setPosition(50, 60);
    clip->setScale(2);
    auto* content = Sprite::createWithTexture(solidTexture(400, 400));
    clip->addChild(content);
    scene->addChild(clip);
    auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u) << "the stencil itself is not drawn";
    EXPECT_EQ(draws[0].texture, content->getTexture());
    ASSERT_EQ(draws[0].clips.size(), 1u);
    // The stencil's corner lands at 50 + 2 * 5 = 60 and 60 + 2 * 0 = 60, and its 100 x 20 box
    // doubles to 200 x 40.
    EXPECT_EQ(draws[0].clips[0], Rect(60, 60, 200, 40));
    EXPECT_TRUE(renderer.clips.empty()) << "the clip is popped after the children";

    // Nested clipping nodes stack their clips; without a stencil nothing is clipped.
    auto* inner = ClippingNode::create(Sprite::createWithTexture(solidTexture(10, 10)));
    inner->addChild(Sprite::createWithTexture(solidTexture(4, 4)));
    clip->addChild(inner);
    auto* open = ClippingNode::create();
    open->addChild(Sprite::createWithTexture(solidTexture(4, 4)));
    scene->addChild(open);
    auto& more = draw();
    ASSERT_EQ(more.size(), 3u);
    // The draws come in tree order: the big content, the inner node's child, then the open node's
    // child. The second lies under both clipping nodes and carries both clips, while the third
    // also shows that they were popped before it.
    EXPECT_EQ(more[1].clips.size(), 2u);
    EXPECT_TRUE(more[2].clips.empty());
}

// The stencil is not drawn, yet it has to enter and leave the stage with its clipping node.
TEST_F(ClippingNodeTest, TheStencilRunsWhileTheClippingNodeIsOnStage) {
    auto* stencil = Sprite::createWithTexture(solidTexture(10, 10));
    auto* clip = ClippingNode::create(stencil);
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

using ProgressTimerTest = DrawTest;

TEST_F(ProgressTimerTest, ShowsTheShareOfTheSpriteTheMidpointAndRateAsk) {
    auto* timer = ProgressTimer::create(Sprite::createWithTexture(solidTexture(200, 40)));
    EXPECT_EQ(timer->getContentSize(), Size(200, 40));
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect expected;
    };
    // The rate says how far an axis follows the percentage, and the midpoint where the shown part
    // sits in the full size. In the third case both axes halve to 100 x 20, and the midpoint
    // splits the hidden 100 x 20 evenly, so the part starts at (50, 10).
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, 41, Rect(0, 0, 82, 40)},    // the download bar: left to right
        {{1, 0}, {1, 0}, 25, Rect(150, 0, 50, 40)},  // right to left
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(50, 10, 100, 20)},
        {{0, 0}, {0, 1}, 75, Rect(0, 0, 200, 30)},   // bottom to top
        {{0, 0}, {1, 0}, 150, Rect(0, 0, 200, 40)},  // clamped to 100
    };
    // One timer serves all the cases, so each sets all three values and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        Rect shown = timer->getVisibleRect();
        EXPECT_TRUE(near(shown, c.expected))
            << c.percentage << "%: " << shown.origin.x << "," << shown.origin.y << " "
            << shown.size.width << "x" << shown.size.height;
    }
    // The lower end is clamped in the stored percentage itself, not just in the rectangle shown.
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheShownPartWithMatchingTextureCoordinates) {
    auto* timer = ProgressTimer::create(Sprite::createWithTexture(solidTexture(200, 40)));
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setAnchorPoint({0, 0});
    timer->setPosition(100, 100);
    scene->addChild(timer);
    // The percentage has not been set yet, so this also pins down that a new timer starts at 0.
    EXPECT_TRUE(draw().empty()) << "0 % draws nothing";
    timer->setPercentage(41);
    auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(near(RecordingRenderer::bounds(draws[0]), Rect(100, 100, 82, 40)));
    auto us = distinct(draws[0].vertices, true, true);
    EXPECT_NEAR(us.front(), 0, 1e-5);
    // 82 of 200 pixels are shown, so the texture ends at 82 / 200 = 0.41. The picture is cut off
    // there and not squeezed into the bar.
    EXPECT_NEAR(us.back(), 0.41f, 1e-5);
}
