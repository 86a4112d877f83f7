// Hit testing on regions, meshes and weighted meshes posed by turned and scaled
// bones: the rectangle of each, a point just inside and just outside every edge,
// through a skeleton node inside a moved and scaled parent as the play screen has.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/skeleton/SkeletonFixtures.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/SkeletonHitTesting.h"
#include "support/EngineFixture.h"

// Counts heap allocations while `counting` is set, to show that a test allocates
// nothing. Everything else is passed straight to malloc and free.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

// GCC cannot see that these two replace each other, and warns at inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Rect;
using engine::Vec2;

// Bones: "turned" at (100, 50) turned 90 degrees and stretched 2x along its x;
// "tilted" at (500, 300) turned 45 degrees; "flipped" at (-200, -100) turned 180
// degrees at half size; "upright" at (300, 100) turned 90 degrees, which pulls the
// weighted mesh with the root.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "turned", "parent": "root", "x": 100, "y": 50, "rotation": 90, "scaleX": 2},
    {"name": "tilted", "parent": "root", "x": 500, "y": 300, "rotation": 45},
    {"name": "flipped", "parent": "root", "x": -200, "y": -100, "rotation": 180, "scaleX": 0.5, "scaleY": 0.5},
    {"name": "upright", "parent": "root", "x": 300, "y": 100, "rotation": 90}
  ],
  "slots": [
    {"name": "region", "bone": "turned", "attachment": "body"},
    {"name": "diamond", "bone": "tilted", "attachment": "eye"},
    {"name": "mesh", "bone": "flipped", "attachment": "mesh"},
    {"name": "weighted", "bone": "root", "attachment": "mesh"},
    {"name": "eye", "bone": "root", "attachment": "eye"},
    {"name": "plain", "bone": "root", "attachment": "mesh"},
    {"name": "empty", "bone": "root"},
    {"name": "box", "bone": "root", "attachment": "box"}
  ],
  "skins": {"default": {
    "region": {"body": {"width": 20, "height": 10}},
    "diamond": {"eye": {"width": 20, "height": 20}},
    "mesh": {"mesh": {"type": "mesh", "vertices": [0, 0, 40, 0, 0, 20], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "weighted": {"mesh": {"type": "skinnedmesh",
      "vertices": [1, 0, 300, 0, 1,   1, 4, 10, 0, 1,   2, 0, 320, 0, 0.5, 4, 20, 0, 0.5],
      "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "plain": {"mesh": {"type": "mesh", "vertices": [-50, -40, -10, -40, -50, -20], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "eye": {"eye": {"x": 900, "y": 700, "width": 16, "height": 16},
            "eye-closed": {"x": 900, "y": 700, "width": 16, "height": 4}},
    "box": {"box": {"type": "boundingbox", "vertices": [0, 0, 50, 0, 50, 50]}}
  }},
  "animations": {
    "blink": {"slots": {"eye": {"attachment": [{"time": 0, "name": "eye-closed"}]}}}
  }
})";

class SkeletonHitTestingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        // The play screen's layout: the animal's parent moved and scaled, the
        // skeleton node at its origin unscaled.
        parent = engine::Node::create();
        parent->setPosition(400, 200);
        parent->setScale(0.5f);
        scene->addChild(parent);
        node = engine::SkeletonNode::createWithData(skeleton_fixtures::load(kSkeleton));
        ASSERT_TRUE(node->isLoaded());
        parent->addChild(node);
        node->updateWorldTransform();
    }
    // The window point of a point of the skeleton's space.
    Vec2 world(float x, float y) const { return parent->convertToWorldSpace(Vec2(x, y)); }
    const engine::spSlot* slot(const char* name) { return node->findSlot(name); }

    engine::Scene* scene = nullptr;
    engine::Node* parent = nullptr;
    engine::SkeletonNode* node = nullptr;
};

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

TEST_F(SkeletonHitTestingTest, HitTestsAllocateNothing) {
    const std::string names[] = {"region", "diamond", "mesh", "weighted", "missing"};
    Vec2 point = world(100, 50);
    allocations = 0;
    counting = true;
    int hits = 0;
    for (int i = 0; i < 1000; ++i)
        for (const std::string& name : names) hits += Game::doesSlotContainPoint(node, name, point);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(hits, 1000);  // the region alone

    // The counter does see an allocation: a name too long to be stored inline.
    counting = true;
    Game::doesSlotContainPoint(node, std::string("a slot name far too long to fit inline"), point);
    counting = false;
    EXPECT_GT(allocations.load(), 0);
}

}  // namespace
