/*
 * Checks the action classes by stepping the engine a known number of frames and comparing node
 * properties or the frames at which callbacks ran. Times convert at 60 frames a second, so 0.1 s
 * is 6 frames. Most tests put a node on a running scene, start an action, step to a chosen frame
 * and look, often once midway and once at the end. Callbacks made by mark() write to a shared log,
 * which shows both their order and their timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

class ActionsTest : public EngineFixture {
protected:
    // Starts a scene and gives it one new node, since actions advance only for nodes on stage.
    Node* stageNode() {
        Scene* scene = runScene();
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Frame numbers (1-based, counted from now) at which `log` grows.
    std::vector<int> log;
    int frame = 0;
    // Reads the frame number when the callback runs, not when the action is made.
    CallFunc* mark() {
        return CallFunc::create([this] { log.push_back(frame); });
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the engine steps, so a callback in the first step logs 1 and not 0.
            ++frame;
            frames(1);
        }
    }
};

TEST_F(ActionsTest, SequenceRunsStepsInOrderAtTheirTimes) {
    Node* node = stageNode();
    node->runAction(Sequence::create(
        {mark(), DelayTime::create(0.5f), mark(), DelayTime::create(0.25f), mark()}));
    run(60);
    // 0.5 s is 30 frames, 0.25 s another 15; the first call comes on the first step.
    EXPECT_EQ(log, (std::vector<int>{1, 30, 45}));
    // A finished sequence must leave the node's action list by itself.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, InstantStepsAfterADelayAllRunInTheSameFrame) {
    Node* node = stageNode();
    // The delay ends on frame 6, and the steps after it take no time, so both marks and the hiding
    // belong to that same frame.
    node->runAction(Sequence::create({DelayTime::create(0.1f), mark(), mark(), Hide::create()}));
    run(6);
    EXPECT_EQ(log, (std::vector<int>{6, 6}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, SpawnRunsTogetherAndEndsWithTheLongest) {
    Node* node = stageNode();
    node->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(1.0f, 3.0f)}),
         mark()}));
    run(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    // The move is over at 30 frames, while the scale is halfway from 1 to 3.
    EXPECT_NEAR(node->getScale(), 2.0f, 0.01f);
    run(30);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    // The mark waits for the longer of the two actions, 60 frames, not for the move's 30.
    EXPECT_EQ(log, (std::vector<int>{60}));
}

TEST_F(ActionsTest, RepeatRunsTheGivenNumberOfTimes) {
    Node* node = stageNode();
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), mark()}), 3));
    run(30);
    // Each round lasts 6 frames. The run goes on to frame 30, so a fourth round would show up as
    // 24.
    EXPECT_EQ(log, (std::vector<int>{6, 12, 18}));
}

TEST_F(ActionsTest, RepeatForeverKeepsPaceAndStopsWhenRemoved) {
    Node* node = stageNode();
    Action* forever = node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    run(120);
    // 120 frames are 2 s, or four turns of 90 degrees. The tolerance allows for rounding at the
    // seams between rounds.
    EXPECT_NEAR(node->getRotation(), 360, 0.5f);
    node->stopAction(forever);
    run(30);
    EXPECT_NEAR(node->getRotation(), 360, 0.5f);
}

TEST_F(ActionsTest, PropertyActionsReachTheirEndValuesExactly) {
    Node* node = stageNode();
    node->setOpacity(0);
    node->runAction(Spawn::create({
        FadeTo::create(0.3f, 200),
        TintTo::create(0.3f, 10, 20, 30),
        MoveBy::create(0.3f, Vec2(5, -5)),
    }));
    // 0.3 s is exactly 18 frames, so the values are read on the frame the actions end and must
    // match without tolerance.
    run(18);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getPosition(), Vec2(5, -5));
    node->runAction(FadeOut::create(0.2f));
    run(12);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, EasingKeepsEndPointsAndShapesTheMiddle) {
    struct Case {
        const char* name;
        // A captureless lambda converts to this plain function pointer, which lets one table hold
        // wrappers whose create() calls take different arguments.
        ActionInterval* (*make)(ActionInterval*);
        bool slowStart;
    };
    const Case cases[] = {
        {"ease in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.5f); },
         true},
        {"exp in",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); }, true},
        {"exp out",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); }, false},
        {"exp in-out",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialInOut::create(a); },
         true},
    };
    // Each case gets its own scene and node, so the position starts at 0 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = stageNode();
        node->runAction(c.make(MoveTo::create(1.0f, Vec2(100, 0))));
        run(15);  // a quarter of the way
        // Unshaped motion would be at 25 after a quarter of the time, so a slow start must be
        // below that and a fast one above it.
        if (c.slowStart)
            EXPECT_LT(node->getPositionX(), 25);
        else
            EXPECT_GT(node->getPositionX(), 25);
        // 15 + 45 = 60 frames complete the move, where each easing must land on the end point.
        run(45);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeAwayAndLaterStepsDoNotRun) {
    Node* node = stageNode();
    Node* parent = node->getParent();
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark()}));
    // Runs past the removal on frame 6, leaving time for a wrongly kept sequence to reach the
    // mark.
    run(10);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffStageOrPaused) {
    Node* node = Node::create();
    // No parent holds the node during the first 30 frames, so the test keeps a reference and gives
    // it up once the scene has the node.
    node->retain();
    node->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    run(30);
    EXPECT_EQ(node->getPositionX(), 0) << "a node off stage does not move";
    Scene* scene = runScene();
    scene->addChild(node);
    node->release();
    node->pause();
    run(30);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    // The full 30 frames are still needed, which shows that neither waiting period counted towards
    // the move.
    run(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionsTest, DirectorPauseHoldsActionsUntilResume) {
    Node* node = stageNode();
    node->runAction(MoveTo::create(0.5f, Vec2(60, 0)));
    Director::getInstance()->pause();
    // Twice the length of the move, so any leak of time through the pause would shift the node.
    run(60);
    EXPECT_EQ(node->getPositionX(), 0);
    Director::getInstance()->resume();
    run(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionsTest, RunActionWithDelayPausesFirstAndLeavesOtherActionsAlone) {
    Node* node = stageNode();
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    node->runActionWithDelay(mark(), 0.25f);
    // Logs the negated frame number to tell this callback from mark(). With no delay it runs on
    // the first step, giving -1, while 0.25 s gives 15.
    node->runActionWithDelay(CallFunc::create([this] { log.push_back(-frame); }), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    run(20);
    EXPECT_EQ(log, (std::vector<int>{-1, 15}));
    run(40);
    // 20 + 40 = 60 frames finish the move on time, so the delayed actions did not hold it up.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionsTest, ACallbackThatRemovesItsOwnNodeFinishesSafely) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // The node is removed from within its own running sequence, so the engine must get through
    // that step and then drop the mark.
    node->runAction(
        Sequence::create({CallFunc::create([node] { node->removeFromParent(); }), mark()}));
    run(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelayAndCanRestoreTheFirst) {
    Scene* scene = runScene();
    // A sheet 30 wide cut into three 10-wide frames: the left edge of the texture rectangle, 0, 10
    // or 20, tells which one is shown.
    Texture2D* sheet =
        Texture2D::createWithPixels(30, 10, std::vector<uint8_t>(size_t(30) * 10 * 4, 255));
    std::vector<SpriteFrame*> frames;
    frames.reserve(3);
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::createWithTexture(sheet, Rect(i * 10.0f, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    Animation* animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<float> shown;
    // Three frames of 6 steps each, played twice, make 36 steps.
    for (int i = 0; i < 36; ++i) {
        run(1);
        // Samples the third step of each group of six, well away from the changes of frame, so
        // rounding cannot alter the result.
        if (i % 6 == 2) shown.push_back(sprite->getTextureRect().getMinX());
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 10, 20, 0, 10, 20}));
    EXPECT_EQ(sprite->getTextureRect().getMinX(), 0) << "restored after the last loop";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
