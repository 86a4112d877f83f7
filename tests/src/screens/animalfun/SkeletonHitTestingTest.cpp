// Hit testing on regions, meshes and weighted meshes posed by turned and scaled
// bones: the rectangle of each, a point just inside and just outside every edge,
// through a skeleton node inside a moved and scaled parent as the play screen has.
#include <gtest/gtest.h>

#include <cmath>

#include "src/screens/animalfun/HitTestingFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using hittesting::SkeletonHitTestingTest;

void expectRect(const Rect& actual, const Rect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), kTolerance);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), kTolerance);
    EXPECT_NEAR(actual.getMaxX(), expected.getMaxX(), kTolerance);
    EXPECT_NEAR(actual.getMaxY(), expected.getMaxY(), kTolerance);
}

TEST_F(SkeletonHitTestingTest, EachKindHitsInsideItsRectangleAndMissesJustOutside) {
    const float half = 10 * std::sqrt(2.0f);  // a 20 x 20 square turned 45 degrees
    struct Case {
        const char* slot;
        Rect expected;  // in the skeleton's space
    } cases[] = {
        // 20 x 10 stretched to 40 x 10, then stood on end.
        {"region", Rect(95, 30, 10, 40)},
        // Larger than the square itself: the box around its turned corners.
        {"diamond", Rect(500 - half, 300 - half, 2 * half, 2 * half)},
        // Halved and turned over: every coordinate negative, maxima too.
        {"mesh", Rect(-220, -110, 20, 10)},
        // (300, 0) on the root; (10, 0) on "upright" is (300, 110); the blend of
        // (320, 0) and "upright"'s (20, 0) = (300, 120) is (310, 60).
        {"weighted", Rect(300, 0, 10, 110)},
    };
    constexpr float kStep = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        expectRect(Game::spAttachment_getRect(slot(c.slot)), c.expected);
        const Rect& r = c.expected;
        float midX = r.getMidX(), midY = r.getMidY();
        struct Probe {
            float x, y;
            bool inside;
        } probes[] = {
            {midX, midY, true},
            {r.getMinX() + kStep, midY, true},
            {r.getMinX() - kStep, midY, false},
            {r.getMaxX() - kStep, midY, true},
            {r.getMaxX() + kStep, midY, false},
            {midX, r.getMinY() + kStep, true},
            {midX, r.getMinY() - kStep, false},
            {midX, r.getMaxY() - kStep, true},
            {midX, r.getMaxY() + kStep, false},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(Game::doesSlotContainPoint(node, c.slot, world(p.x, p.y)), p.inside)
                << "at " << p.x << ", " << p.y;
    }
    // The kind-specific functions agree with the dispatching one.
    expectRect(Game::spRegionAttachment_getRect(slot("region")), cases[0].expected);
    expectRect(Game::spMeshAttachment_getRect(slot("mesh")), cases[2].expected);
    expectRect(Game::spSkinnedMeshAttachment_getRect(slot("weighted")), cases[3].expected);
}

TEST_F(SkeletonHitTestingTest, EdgesCountAsInside) {
    // A mesh on the unposed root: its rectangle (-50, -40) to (-10, -20) is exact,
    // and so is the conversion through the parent.
    for (Vec2 corner : {Vec2(-50, -40), Vec2(-10, -20), Vec2(-50, -20), Vec2(-10, -40)})
        EXPECT_TRUE(Game::doesSlotContainPoint(node, "plain", world(corner.x, corner.y)));
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "plain", world(-9.99f, -30)));
}

TEST_F(SkeletonHitTestingTest, MissingEmptyAndBoundingBoxSlotsAreNeverHit) {
    // The origin would lie inside a zero rectangle placed there.
    Vec2 origin = world(0, 0);
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "no such slot", origin));
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "Region", world(100, 50)));  // case matters
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "empty", origin));
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "box", world(10, 10)));
    EXPECT_EQ(Game::spAttachment_getRect(slot("empty")), Rect::ZERO);
    EXPECT_EQ(Game::spAttachment_getRect(slot("box")), Rect::ZERO);
    EXPECT_EQ(Game::spAttachment_getRect(nullptr), Rect::ZERO);
    // A kind-specific function given another kind answers nothing either.
    EXPECT_EQ(Game::spMeshAttachment_getRect(slot("region")), Rect::ZERO);
    EXPECT_EQ(Game::spRegionAttachment_getRect(slot("weighted")), Rect::ZERO);
    // An empty node (its files failed to load) is never hit.
    auto* empty = engine::SkeletonNode::createWithData(nullptr);
    parent->addChild(empty);
    EXPECT_FALSE(Game::doesSlotContainPoint(empty, "region", world(100, 50)));
}

TEST_F(SkeletonHitTestingTest, TheAttachmentShownAtTheMomentIsTested) {
    Vec2 upperEye = world(900, 706);  // in the open eye (16 high), above the closed one (4)
    EXPECT_TRUE(Game::doesSlotContainPoint(node, "eye", upperEye));
    node->setAnimation(0, "blink", false);
    node->update(0);
    EXPECT_FALSE(Game::doesSlotContainPoint(node, "eye", upperEye));
    EXPECT_TRUE(Game::doesSlotContainPoint(node, "eye", world(900, 701)));
}

TEST_F(SkeletonHitTestingTest, ConvertingToWorldSpaceMovesTheOriginOnly) {
    Rect rect = Game::spAttachment_getRect(slot("region"));
    Rect converted = Game::spAttachment_convertRectToWorldSpace(rect, node);
    Vec2 origin = world(rect.getMinX(), rect.getMinY());
    EXPECT_NEAR(converted.getMinX(), origin.x, 1e-3);
    EXPECT_NEAR(converted.getMinY(), origin.y, 1e-3);
    EXPECT_EQ(converted.size.width, rect.size.width);
    EXPECT_EQ(converted.size.height, rect.size.height);
}

}  // namespace
