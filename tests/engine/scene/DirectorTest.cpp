#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderer.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::kFrame;

namespace {

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, AnEndGuardThatSaysNoKeepsTheRunGoingAndSaysSo) {
    Director* director = Director::getInstance();
    testing_support::LogCapture log;
    int asked = 0;
    director->setEndGuard([&] {
        ++asked;
        return false;
    });
    director->end();
    EXPECT_FALSE(director->isEnded());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.contains("Director: end refused by the host"));
    director->setEndGuard([] { return true; });
    director->end();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, FrameTimesSplitTheUpdateFromTheWholeFrame) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    // A slow schedule shows in the update and the frame; nothing draws here.
    director->getScheduler()->schedule(
        [](float) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, scene, 0,
        "slow");
    director->mainLoop(1.0f / 60);
    const Director::FrameTimes& times = director->getLastFrameTimes();
    EXPECT_GE(times.update, 0.019);
    EXPECT_EQ(times.draw, 0);
    EXPECT_GE(times.frame, times.update);
}

TEST_F(DirectorTest, TheIdleTimeWakesTheLoopForWhatMovesNextAndForNothingElse) {
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    constexpr float kForever = Scheduler::kForever;
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {1, 2, 3, 255}));
    scene->addChild(sprite);
    frames(1);
    EXPECT_EQ(director->getIdleTime(), 0) << "the picture changed: what follows may move next";
    frames(1);
    EXPECT_EQ(director->getIdleTime(), kForever) << "nothing moves: only an event wakes it";

    // An action animates to its end, and the frame after it settles.
    sprite->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    EXPECT_EQ(director->getIdleTime(), 0);
    frames(5);
    EXPECT_EQ(director->getIdleTime(), 0);
    frames(2);
    EXPECT_EQ(director->getIdleTime(), kForever);

    // A delay waits; one frame as long as the wait, as after a sleep, ends it.
    bool called = false;
    sprite->runAction(
        Sequence::create({DelayTime::create(2), CallFunc::create([&] { called = true; })}));
    frames(1);
    EXPECT_NEAR(director->getIdleTime(), 2 - kFrame, 1e-4);
    director->mainLoop(director->getIdleTime());
    EXPECT_TRUE(called);
    frames(1);
    EXPECT_EQ(director->getIdleTime(), kForever);

    // A timer waits until it is due, at the scheduler's time scale; a paused one
    // not at all.
    scene->schedule([](float) {}, 5, "later");
    frames(1);
    EXPECT_NEAR(director->getIdleTime(), 5 - kFrame, 1e-4);
    scheduler->setTimeScale(2);
    EXPECT_NEAR(director->getIdleTime(), (5 - kFrame) / 2, 1e-4);
    scheduler->setTimeScale(1);
    scheduler->pauseTarget(scene);
    EXPECT_EQ(director->getIdleTime(), kForever);
    scheduler->resumeTarget(scene);
    scene->unschedule("later");

    // A node's own update animates; posted work wakes it at once, through the hook.
    sprite->scheduleUpdate();
    EXPECT_EQ(director->getIdleTime(), 0);
    sprite->unscheduleUpdate();
    EXPECT_EQ(director->getIdleTime(), kForever);
    int woken = 0;
    scheduler->setWakeHook([&] { ++woken; });
    std::thread([scheduler] { scheduler->performFunctionInEngineThread([] {}); }).join();
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(director->getIdleTime(), 0);
    frames(1);
    EXPECT_EQ(director->getIdleTime(), kForever);
    scheduler->setWakeHook(nullptr);
}

TEST_F(DirectorTest, AnEndlessAnimationUnderAScreenThatCoversItLetsTheLoopSleep) {
    Director* director = Director::getInstance();
    testing_support::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {1, 2, 3, 255}));
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    frames(3);
    EXPECT_EQ(director->getIdleTime(), 0);
    Node* screen = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(screen);
    frames(3);
    EXPECT_EQ(director->getIdleTime(), Scheduler::kForever);
    // It went on meanwhile, and wakes the loop again once shown.
    float turned = sprite->getRotation();
    frames(1);
    EXPECT_NE(sprite->getRotation(), turned);
    screen->removeFromParent();
    frames(2);
    EXPECT_EQ(director->getIdleTime(), 0);
    director->setRenderer(nullptr);
}

}  // namespace

namespace {

// Counts the frames that reach the renderer.
class CountingRenderer : public testing_support::RecordingRenderer {
public:
    void beginFrame(engine::Color4B clear) override {
        ++begun;
        RecordingRenderer::beginFrame(clear);
    }
    int begun = 0;
};

TEST_F(DirectorTest, UnchangedFramesAreNeitherDrawnNorPresentedAndAChangeDrawsAtOnce) {
    auto* director = Director::getInstance();
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    Scene* scene = runScene();
    auto* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {255, 0, 0, 255}));
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    frames(1);
    renderer.begun = 0;
    unsigned long unrecorded = director->getUnrecordedFrames();
    frames(120);  // two seconds of nothing
    EXPECT_EQ(renderer.begun, 0) << "idle frames skip drawing";
    EXPECT_EQ(director->getUnrecordedFrames() - unrecorded, 120u) << "nor even record the scene";
    EXPECT_EQ(renderer.draws.size(), 1u) << "the last drawn frame stays";

    // A touch after the long idle: its answer is drawn in the very next frame.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [sprite](Touch*, Event*) {
        sprite->setColor(Color3B(0, 255, 0));
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
    RefPtr<Touch> touch(Touch::create(0, Vec2(10, 10)));
    director->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Began, touch.get());
    frames(1);
    EXPECT_EQ(renderer.begun, 1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].vertices[0].color.g, 255);
    director->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Ended, touch.get());

    // A running move draws every frame; when it ends the frames rest again.
    renderer.begun = 0;
    sprite->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    frames(20);
    EXPECT_EQ(renderer.begun, 20);
    frames(30);
    renderer.begun = 0;
    unrecorded = director->getUnrecordedFrames();
    frames(10);
    EXPECT_EQ(renderer.begun, 0);
    EXPECT_EQ(director->getUnrecordedFrames() - unrecorded, 10u);

    // A redraw asked for by the host, a removed node and a changed picture all draw.
    director->setNeedsRedraw();
    frames(1);
    EXPECT_EQ(renderer.begun, 1);
    sprite->getTexture()->updatePixels(1, 1, {0, 0, 255, 255});
    frames(1);
    EXPECT_EQ(renderer.begun, 2);
    sprite->removeFromParent();
    frames(1);
    EXPECT_EQ(renderer.begun, 3);
    EXPECT_TRUE(renderer.draws.empty());

    director->setDrawOnDemand(false);
    frames(3);
    EXPECT_EQ(renderer.begun, 6) << "off: every frame draws";
    director->setRenderer(nullptr);
}

}  // namespace

namespace {

TEST_F(DirectorTest, ASlowFrameIsDrawnInTheNextFrameWhenAsked) {
    auto* director = Director::getInstance();
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    director->setDeferSlowFrames(true);
    // A long interval, so that a sleep that oversleeps on a busy machine still
    // lands on the intended side of a quarter (100 ms) and a half (200 ms).
    double interval = director->getAnimationInterval();
    director->setAnimationInterval(0.4);
    runScene();
    // Each step draws something else: a sprite further right, in a new scene or
    // added to the running one, after `sleepMs` of work.
    float x = 0;
    auto step = [&](int sleepMs, bool newScene) {
        x += 10;
        director->getScheduler()->performFunctionInEngineThread([=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
            auto* sprite =
                Sprite::createWithTexture(Texture2D::createWithPixels(1, 1, {9, 9, 9, 255}));
            sprite->setPosition(x, 10);
            if (!newScene) return Director::getInstance()->getRunningScene()->addChild(sprite);
            Scene* next = Scene::create();
            next->addChild(sprite);
            Director::getInstance()->replaceScene(next);
        });
    };
    struct Case {
        int sleepMs;
        bool newScene;
        bool deferred;
        const char* what;
    } cases[] = {
        {0, true, false, "a quick scene change is drawn in its frame"},
        {120, true, true, "a scene change over a quarter of the interval waits a frame"},
        {120, false, false, "without a new scene a quarter is no reason"},
        {240, false, true, "over half the interval is"},
    };
    for (const Case& c : cases) {
        renderer.begun = 0;
        step(c.sleepMs, c.newScene);
        frames(1);
        EXPECT_EQ(renderer.begun, c.deferred ? 0 : 1) << c.what;
        frames(1);
        EXPECT_EQ(renderer.begun, 1) << c.what << ": drawn by the next frame";
    }
    director->setAnimationInterval(interval);
    director->setRenderer(nullptr);
}

}  // namespace
