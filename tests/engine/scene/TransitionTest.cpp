/*
 * Replaces one scene by another, with and without a transition, and checks which lifecycle hooks
 * run and when. HookedScene writes each hook into a log shared by both scenes, and the tests
 * compare that text after a set number of frames. replaceScene() only asks for the change; it
 * takes effect while a frame runs, so the tests step frames before they look.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

struct HookedScene : Scene {
    std::string* log;
    std::string name;
    static HookedScene* make(std::string* log, const char* name) {
        auto* scene = new HookedScene();
        // new skips what a create function would do, so init() is called here by hand.
        scene->init();
        scene->log = log;
        scene->name = name;
        scene->autorelease();
        return scene;
    }
    // Each hook logs first and then calls the base class, which does the real work of the stage
    // change.
    void onEnter() override {
        *log += name + ".enter ";
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        *log += name + ".finish ";
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        *log += name + ".exitStart ";
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        *log += name + ".exit ";
        Scene::onExit();
    }
};

class TransitionTest : public EngineFixture {
protected:
    std::string log;  // outlives the scenes, which the fixture ends after each test
};

TEST_F(TransitionTest, EachKindFinishesInHalfASecondCallingTheHooksInOrder) {
    using Make = TransitionScene* (*)(Scene*);
    // The classes differ, so each create call is wrapped in a lambda without captures; these
    // convert to one plain function pointer type.
    const std::pair<const char*, Make> kinds[] = {
        {"slide from top",
         [](Scene* s) -> TransitionScene* { return TransitionSlideInT::create(0.5f, s); }},
        {"slide from bottom",
         [](Scene* s) -> TransitionScene* { return TransitionSlideInB::create(0.5f, s); }},
        {"fade", [](Scene* s) -> TransitionScene* { return TransitionFade::create(0.5f, s); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        auto* director = Director::getInstance();
        // Drops the scenes of the kind before, so each kind starts from an empty stage. The log is
        // cleared after this and after the old scene has entered, so neither shows up in the
        // checks.
        director->reset();
        runScene(HookedScene::make(&log, "old"));
        log.clear();
        HookedScene* next = HookedScene::make(&log, "new");
        director->replaceScene(make(next));
        frames(1);
        EXPECT_EQ(log, "old.exitStart new.enter ") << "the old scene hears at the start";
        // While it lasts, the transition is the running scene and holds the new one.
        EXPECT_NE(director->getRunningScene(), next);
        frames(29);  // 0.5 s after the first frame
        frames(1);   // the scene change lands at the end of the next frame's update
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_EQ(log, "old.exitStart new.enter old.exit new.finish ");
        // A slide moves the new scene, so it has to end exactly at the origin.
        EXPECT_EQ(next->getPosition(), Vec2::ZERO);
        EXPECT_TRUE(next->isRunning());
    }
}

// Here the old scene is gone before the new one enters. With a transition both are on stage for a
// while, so new.enter comes before old.exit.
TEST_F(TransitionTest, PlainReplaceEndsTheOldSceneBeforeEnteringTheNew) {
    runScene(HookedScene::make(&log, "old"));
    log.clear();
    Director::getInstance()->replaceScene(HookedScene::make(&log, "new"));
    EXPECT_EQ(log, "") << "nothing changes before the frame";
    frames(1);
    EXPECT_EQ(log, "old.exitStart old.exit new.enter new.finish ");
}

}  // namespace
