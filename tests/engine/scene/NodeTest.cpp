/*
 * Pins down what a node tree promises: where its nodes lie, what gets drawn and in which order,
 * and when hooks, schedules and destruction happen. The drawing tests put nodes under runScene(),
 * hand a RecordingRenderer to Director::drawScene() and read back the recorded draws, often
 * telling sprites apart by their texture pointers. The lifetime and schedule tests move time on
 * with frames(), whose end also releases autoreleased objects. A node that must outlive a frame
 * therefore needs a parent or a retain() first. The pure geometry tests need neither a scene nor a
 * renderer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RecordingRenderer;

namespace {

class NodeTest : public EngineFixture {};

// The two scales are separate so that a case can flip one axis with a negative value. The caller
// does not own the returned node: it has to be used, or given a parent, before the frame ends.
Node* makeNode(Vec2 anchor, Vec2 position, Size size, float sx, float sy) {
    Node* node = Node::create();
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setContentSize(size);
    node->setScale(sx, sy);
    return node;
}

// Draws a picture with a screen added after it and looks for the picture's texture among the
// draws.
TEST_F(NodeTest, WhatALaterScreenCoversCompletelyIsLeftOutOfTheDrawing) {
    // The window is 1600 x 800; each case puts a screen over a picture below it.
    auto opaque = [] { return Texture2D::createWithPixels(1, 1, {1, 2, 3, 255}); };
    // The scale comes from the node's own size, so a 1 x 1 picture is scaled by 1600 x 800 and a 2
    // x 1 picture by 800 x 800. With its anchor at zero and its position left alone, the node
    // fills the window exactly.
    auto windowSized = [](Node* node) {
        node->setAnchorPoint(Vec2::ZERO);
        node->setScale(1600 / node->getContentSize().width, 800 / node->getContentSize().height);
        return node;
    };
    // The screen is a function and not a node because each case runs twice, and each run needs a
    // new node for its own parent.
    struct Case {
        const char* what;
        std::function<Node*()> screen;
        bool covers;
    };
    const std::vector<Case> cases = {
        {"an opaque colour layer", [] { return LayerColor::create(Color4B(0, 0, 0, 255)); }, true},
        {"a translucent colour layer", [] { return LayerColor::create(Color4B(0, 0, 0, 254)); },
         false},
        {"an opaque picture over the window",
         [&] { return windowSized(Sprite::createWithTexture(opaque())); }, true},
        {"a picture with a translucent pixel",
         [&] {
             // One pixel with alpha 9 beside an opaque one is enough: the picture below shows
             // through that half and must be drawn.
             return windowSized(Sprite::createWithTexture(
                 Texture2D::createWithPixels(2, 1, {0, 0, 0, 255, 0, 0, 0, 9})));
         },
         false},
        {"a nine-slice panel inside a clear layer",
         [&] {
             // The layer itself has alpha 0 and hides nothing. Its child does the covering, so the
             // search has to look below the screen's top node.
             Node* layer = LayerColor::create(Color4B(0, 0, 0, 0));
             auto* panel = Scale9Sprite::createWithTexture(opaque());
             panel->setAnchorPoint(Vec2::ZERO);
             panel->setContentSize(Size(1600, 800));
             layer->addChild(panel);
             return layer;
         },
         true},
        {"an opaque picture a pixel short",
         [&] {
             // Moved right by 1, the picture leaves the window's first column of pixels open.
             Node* sprite = windowSized(Sprite::createWithTexture(opaque()));
             sprite->setPositionX(1);
             return sprite;
         },
         false},
        {"an opaque picture turned",
         [&] {
             // Even one degree lifts the picture off part of the window's border, though its size
             // is unchanged.
             Node* sprite = windowSized(Sprite::createWithTexture(opaque()));
             sprite->setRotation(1);
             return sprite;
         },
         false},
    };
    // On the scene itself, and on a screen's layer that holds both (a popup
    // opened by a screen over its own content).
    for (bool onLayer : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onLayer ? " on a layer" : ""));
            Scene* scene = runScene();
            Node* parent = scene;
            // The new layer becomes the parent in the same expression that adds it to the scene,
            // so picture and screen then both go on the layer.
            if (onLayer) scene->addChild(parent = Layer::create());
            Texture2D* below = Texture2D::createWithPixels(1, 1, {200, 0, 0, 255});
            Sprite* picture = Sprite::createWithTexture(below);
            parent->addChild(picture);
            parent->addChild(c.screen());
            RecordingRenderer renderer;
            Director::getInstance()->drawScene(renderer);
            bool drawn = false;
            // Only the picture below uses this texture object, so its pointer proves whether the
            // picture was drawn.
            for (const auto& draw : renderer.draws) drawn |= draw.texture == below;
            EXPECT_EQ(drawn, !c.covers);
            // The node's own flag has to agree with what the renderer recorded.
            EXPECT_EQ(picture->isCovered(), c.covers);
        }
}

// Checks the edges, the scaled size (sw, sh) and the scaled anchor offset (ax, ay) against one
// another.
TEST_F(NodeTest, GeometryHelpersFollowAnchorScaleAndFlips) {
    struct Case {
        Vec2 anchor, position;
        Size size;
        float sx, sy;
        float left, right, bottom, top, sw, sh, ax, ay;
    };
    // In the third row the width is 40 * 2 = 80 and the anchor offset 0.5 * 80 = 40, so the left
    // edge is 100 - 40 = 60 and the right one 60 + 80 = 140. In the flipped row the width is -40,
    // which puts the right edge at 100 - 40 = 60, left of the left edge.
    const Case cases[] = {
        {{0.5f, 0.5f}, {100, 50}, {40, 20}, 1, 1, 80, 120, 40, 60, 40, 20, 20, 10},
        {{0, 0}, {100, 50}, {40, 20}, 1, 1, 100, 140, 50, 70, 40, 20, 0, 0},
        {{0.5f, 0.5f}, {100, 50}, {40, 20}, 2, 2, 60, 140, 30, 70, 80, 40, 40, 20},
        {{1, 1}, {100, 50}, {40, 20}, 1, 1, 60, 100, 30, 50, 40, 20, 40, 20},
        // A flipped node swaps the meaning of its edges; no special case.
        {{0, 0}, {100, 50}, {40, 20}, -1, 1, 100, 60, 50, 70, -40, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << " scale " << c.sx);
        Node* n = makeNode(c.anchor, c.position, c.size, c.sx, c.sy);
        EXPECT_FLOAT_EQ(n->getLeftEdge(), c.left);
        EXPECT_FLOAT_EQ(n->getRightEdge(), c.right);
        EXPECT_FLOAT_EQ(n->getBottomEdge(), c.bottom);
        EXPECT_FLOAT_EQ(n->getTopEdge(), c.top);
        EXPECT_FLOAT_EQ(n->sw(), c.sw);
        EXPECT_FLOAT_EQ(n->sh(), c.sh);
        EXPECT_FLOAT_EQ(n->ax(), c.ax);
        EXPECT_FLOAT_EQ(n->ay(), c.ay);
    }
}

// The setters of the helpers go through the node's own virtual setters.
class CountingNode : public Node {
public:
    int calls = 0;
    // Passing the call on to Node keeps the position really changing, so the test can read it
    // back.
    void setPosition(const Vec2& p) override {
        ++calls;
        Node::setPosition(p);
    }
};

TEST_F(NodeTest, HelperSettersUseTheOverridablePositionSetters) {
    CountingNode node;
    node.x(3);
    node.y(4);
    node.xy(5, 6);
    // One call for each setter: xy() sets both coordinates in a single step, so an override never
    // sees a half-changed position.
    EXPECT_EQ(node.calls, 3);
    EXPECT_EQ(node.getPosition(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(node.x(), 5);
    EXPECT_FLOAT_EQ(node.y(), 6);
}

TEST_F(NodeTest, SpacesAndBoundingBoxAccountForEveryAncestor) {
    Node* parent = makeNode({0, 0}, {100, 100}, {200, 200}, 2, 2);
    Node* child = makeNode({0.5f, 0.5f}, {10, 10}, {20, 10}, 1, 1);
    parent->addChild(child);
    // The box is in the parent's space, before the parent's scale: the centre at (10, 10) less
    // half of 20 x 10 gives the corner (0, 5).
    EXPECT_EQ(child->getBoundingBox(), Rect(0, 5, 20, 10));
    Vec2 world = child->convertToWorldSpace(Vec2(0, 0));
    // The child's corner (0, 5) is doubled by the parent and then moved by its (100, 100), which
    // gives (100, 110).
    EXPECT_EQ(world, Vec2(100 + 2 * 0, 100 + 2 * 5));
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    child->setRotation(90);  // clockwise: the node's +x points down
    // Subtracting two converted points cancels every offset and leaves just direction and scale.
    // They lie 10 apart along the child's x axis, which the parent's scale makes 20, pointing down
    // after the clockwise turn.
    Vec2 turned = child->convertToWorldSpace(Vec2(20, 5)) - child->convertToWorldSpace(Vec2(10, 5));
    EXPECT_NEAR(turned.x, 0, 1e-4);
    EXPECT_NEAR(turned.y, -20, 1e-4);
}

// The far edges are at 10 + 20 = 30 and belong to the rectangle as the near ones do, while a
// hundredth beyond either side is outside.
TEST_F(NodeTest, RectPointTestCountsEdgesAsInside) {
    Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 30}));
    EXPECT_FALSE(r.containsPoint({30.01f, 20}));
    EXPECT_FALSE(r.containsPoint({9.99f, 20}));
}

TEST_F(NodeTest, DrawsByZOrderThenArrivalWithNegativeChildrenBehindTheParent) {
    Scene* scene = runScene();
    // The pixels are all alike. What identifies a sprite in the record is its own texture object.
    Texture2D* textures[5];
    for (int i = 0; i < 5; ++i) textures[i] = Texture2D::createWithPixels(1, 1, {0, 0, 0, 255});
    Sprite* parent = Sprite::createWithTexture(textures[0]);
    scene->addChild(parent);
    parent->addChild(Sprite::createWithTexture(textures[1]), 2);
    parent->addChild(Sprite::createWithTexture(textures[2]), -1);
    parent->addChild(Sprite::createWithTexture(textures[3]), 0);
    Sprite* late = Sprite::createWithTexture(textures[4]);
    parent->addChild(late, 0);
    late->setLocalZOrder(-1);  // moved behind the parent, after the other -1 child
    RecordingRenderer renderer;
    Director::getInstance()->drawScene(renderer);
    ASSERT_EQ(renderer.draws.size(), 5u);
    // Behind the parent (0) come the two children at -1, with 2 ahead of 4 because 4 moved there
    // later. In front come 3 at order 0 and then 1, which was added first but has order 2.
    const int expected[] = {2, 4, 0, 3, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(renderer.draws[i].texture, textures[expected[i]]) << i;
}

TEST_F(NodeTest, AddingWithoutAZOrderKeepsTheChildsOwn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setLocalZOrder(3);
    parent->addChild(child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    Node* placed = Node::create();
    placed->setLocalZOrder(3);
    // An order passed to addChild() replaces the one the child had set for itself.
    parent->addChild(placed, -2);
    EXPECT_EQ(placed->getLocalZOrder(), -2);
    // Added second, the child at -2 still stands before the one at 3: the list is already sorted
    // here, without a frame drawn in between.
    EXPECT_EQ(parent->getChildren().front(), placed);
}

TEST_F(NodeTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    Scene* scene = runScene();
    Sprite* parent = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {0, 0, 0, 255}));
    parent->addChild(Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {0, 0, 0, 255})));
    scene->addChild(parent);
    // Only the parent is hidden. The child's own flag is untouched, so an empty record shows that
    // the whole subtree was skipped.
    parent->setVisible(false);
    RecordingRenderer renderer;
    Director::getInstance()->drawScene(renderer);
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Scene* scene = runScene();
    Node* panel = Node::create();
    // A plain node draws nothing itself, so the first recorded draw is the sprite's.
    panel->setOpacity(128);
    panel->setColor({255, 0, 255});
    scene->addChild(panel);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {0, 0, 0, 255}));
    sprite->setOpacity(128);
    panel->addChild(sprite);
    RecordingRenderer renderer;
    Director::getInstance()->drawScene(renderer);
    // Cascading is off at first, so the sprite keeps its own white and its own opacity of 128.
    EXPECT_EQ(renderer.draws.at(0).vertices[0].color, Color4B(255, 255, 255, 128));
    panel->setCascadeOpacityEnabled(true);
    panel->setCascadeColorEnabled(true);
    Director::getInstance()->drawScene(renderer);
    // Once enabled, the values multiply: 128 * 128 / 255 is about 64, and the panel's green of 0
    // takes the green out of the sprite's white.
    EXPECT_EQ(renderer.draws.at(0).vertices[0].color, Color4B(255, 0, 255, 64));
    EXPECT_EQ(sprite->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, LifecycleHooksRunInOrderThroughTheTree) {
    std::string log;
    // Each hook writes its entry before calling the base, which passes the event on to the
    // children. That order is why a parent's entry comes before its child's.
    struct Hooked : Node {
        std::string* log;
        std::string name;
        void onEnter() override {
            *log += name + ".enter ";
            Node::onEnter();
        }
        void onEnterTransitionDidFinish() override {
            *log += name + ".finish ";
            Node::onEnterTransitionDidFinish();
        }
        void onExitTransitionDidStart() override {
            *log += name + ".exitStart ";
            Node::onExitTransitionDidStart();
        }
        void onExit() override {
            *log += name + ".exit ";
            Node::onExit();
        }
    };
    auto make = [&](const char* name) {
        // This local type has no create() of its own, so it is allocated and autoreleased by hand.
        // The log and the name must be set before the node goes on stage, since the hooks use
        // both.
        auto* n = new Hooked();
        n->log = &log;
        n->name = name;
        n->autorelease();
        return n;
    };
    Scene* scene = runScene();
    Hooked* parent = make("p");
    parent->addChild(make("c"));
    scene->addChild(parent);
    // The scene is already running, so adding the parent fires both phases at once. The whole tree
    // enters before the first node hears that the transition finished.
    EXPECT_EQ(log, "p.enter c.enter p.finish c.finish ");
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    // Leaving has two phases as well, and here too the parent reports before its child.
    EXPECT_EQ(log, "p.exitStart c.exitStart p.exit c.exit ");
}

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessRetained) {
    // The flag must be pointed at a variable before the object can die, because the destructor
    // writes through it.
    struct Tracked : Node {
        bool* alive;
        ~Tracked() override { *alive = false; }
    };
    bool keptAlive = true, droppedAlive = true;
    auto* kept = new Tracked();
    kept->alive = &keptAlive;
    kept->autorelease();
    // The extra reference outlasts the one that autorelease() gives back at the end of the frame.
    kept->retain();
    auto* dropped = new Tracked();
    dropped->alive = &droppedAlive;
    dropped->autorelease();
    EXPECT_TRUE(droppedAlive);
    frames(1);
    EXPECT_FALSE(droppedAlive);
    EXPECT_TRUE(keptAlive);
    // This was the last reference, so the object dies at once, without waiting for another frame.
    kept->release();
    EXPECT_FALSE(keptAlive);
}

TEST_F(NodeTest, SchedulesRunOnlyWhileOnStage) {
    Scene* scene = runScene();
    Node* node = Node::create();
    int ticks = 0;
    // Scheduled before the node has a parent, with an interval of 0, which means once a frame. The
    // count of exactly 3 after three frames shows that it starts with the stage.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    scene->addChild(node);
    frames(3);
    EXPECT_EQ(ticks, 3);
    // By now the scene holds the node, so without this reference the removal could destroy it
    // before it is added again.
    node->retain();
    // Passing false keeps the schedule, which merely rests while the node is off stage.
    node->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(node);
    // The scene holds the node again, so the test can give up its own reference.
    node->release();
    frames(2);
    EXPECT_EQ(ticks, 5) << "kept without cleanup, it resumes when back on stage";
    node->removeFromParent();
    // A plain removal cleans up too, so the schedule is gone from the scheduler and not just
    // paused.
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled("tick", node));
}

}  // namespace
