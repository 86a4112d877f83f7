/*
 * Checks who hears a touch, key or custom event, and in which order. The touch listeners append
 * their name and a phase letter to one shared string, so a single comparison shows order, missing
 * calls and extra calls together. A touch must be claimed at Began for a listener to get its later
 * phases, and a swallowing claimant keeps it from those further back. Other tests change listeners
 * or nodes from inside a callback, where the dispatcher is still walking its list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Builds a listener that logs b, m, e or c after its name for began, moved, ended and
    // cancelled. What onTouchBegan returns decides whether it claims the touch; swallowing is set
    // separately, so a test can combine the two freely.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by copy because dispatch happens long after this method has
        // returned.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log += name + "b ";
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log += name + "c "; };
        return l;
    }
    void touch(TouchPhase phase) {
        // One touch object serves all phases, so Moved and Ended refer to the touch that Began
        // introduced. It is created on first use and retained for good, so it outlives the test
        // that made it.
        static Touch* t = [] {
            Touch* created = Touch::create(0, Vec2(10, 10));
            created->retain();
            return created;
        }();
        dispatcher()->dispatchTouchEvent(phase, t);
    }
    void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
    std::string log;
};

TEST_F(EventDispatcherTest, FixedNegativeFirstThenFrontMostNodeThenFixedPositive) {
    Scene* scene = runScene();
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);         // added later but drawn below
    front->addChild(frontChild, -1);  // drawn before its parent, so behind it
    // Listeners are added out of order on purpose, so that only priority and drawing order can
    // explain the result.
    dispatcher()->addEventListenerWithFixedPriority(listener("p2", true, false), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("back", true, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("child", true, false),
                                                         frontChild);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("front", true, false), front);
    dispatcher()->addEventListenerWithFixedPriority(listener("n1", true, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(listener("n5", true, false), -5);
    touch(TouchPhase::Began);
    // Nobody swallows, so all six are called: -5 before -1, then front (z 5), its child at z -1,
    // back (z 1), and last the fixed priority 2.
    EXPECT_EQ(log, "n5b n1b frontb childb backb p2b ");
}

TEST_F(EventDispatcherTest, OnlyClaimantsSeeTheRestAndSwallowingStopsOthers) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(c);
    scene->addChild(b);
    // With equal z, the child added last is drawn on top, so the touch meets a, then b, then c.
    scene->addChild(a);  // front-most
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("a", false, true),
                                                         a);  // declines
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("b", true, false),
                                                         b);  // claims, passes on
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("c", true, true),
                                                         c);  // claims, swallows
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    // The first letter is the listener, the second the phase. a declines, so its swallow flag has
    // no effect and it sees nothing after Began; b and c both claim and get Moved and Ended in the
    // same order.
    EXPECT_EQ(log, "ab bb cb bm cm be ce ");
    log.clear();
    touch(TouchPhase::Moved);  // the touch has ended: nobody holds it
    EXPECT_EQ(log, "");
}

TEST_F(EventDispatcherTest, ASwallowingClaimantHidesTheTouchFromLaterListeners) {
    Scene* scene = runScene();
    Node* front = Node::create();
    Node* behind = Node::create();
    scene->addChild(behind);
    scene->addChild(front);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("f", true, true), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("h", true, true), behind);
    tap();
    // h never saw Began, so it gets no Ended either.
    EXPECT_EQ(log, "fb fe ");
}

TEST_F(EventDispatcherTest, NodesOffStageOrPausedDoNotListen) {
    Scene* scene = runScene();
    Node* offStage = Node::create();
    // No parent holds this node, so the test keeps its own reference and gives it back at the end.
    offStage->retain();
    Node* paused = Node::create();
    scene->addChild(paused);
    paused->pause();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("off", true, false), offStage);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("paused", true, false), paused);
    tap();
    EXPECT_EQ(log, "");
    paused->resume();
    tap();
    // Resuming is enough to be heard again without registering anew; the node that is off stage
    // stays silent.
    EXPECT_EQ(log, "pausedb pausede ");
    offStage->release();
}

TEST_F(EventDispatcherTest, ListenersChangedDuringADispatchTakeEffectSafely) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    auto* second = listener("second", true, false);
    auto* first = EventListenerTouchOneByOne::create();
    // Captures by reference, which holds because the locals outlive both taps.
    first->onTouchBegan = [&](Touch*, Event*) {
        log += "first ";
        // second is still due in this very dispatch, as -1 comes before scene graph listeners, so
        // the removal must count at once.
        dispatcher()->removeEventListener(second);
        // The callback is still running, so the listener and its captured state have to survive
        // until it returns; the next line already uses them.
        dispatcher()->removeEventListener(first);  // itself
        // At -10 it would come before first, but it joins only with the next dispatch. It claims
        // the touch, yet misses the Ended of this tap as well, since it never saw Began.
        dispatcher()->addEventListenerWithFixedPriority(listener("added", true, false), -10);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(second, node);
    tap();
    EXPECT_EQ(log, "first ") << "removed listeners are not called, new ones wait";
    log.clear();
    tap();
    EXPECT_EQ(log, "addedb addede ");
}

TEST_F(EventDispatcherTest, RemovingANodeDuringItsTouchEndsTheTouchQuietly) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = listener("n", true, true);
    // Replaces only the Moved callback; Began still logs and claims, and Ended would still log if
    // it were called.
    l->onTouchMoved = [&](Touch*, Event*) {
        log += "m ";
        node->removeFromParent();  // deletes the node and its listener
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    // One Began and one Moved; the second Moved and the Ended find no listener, and no cancel is
    // reported.
    EXPECT_EQ(log, "nb m ");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyboardReachesEveryLiveListenerUntilStopped) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    auto keys = [&](const std::string& name, bool stop) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name, stop](KeyCode key, Event* event) {
            if (key == KeyCode::KEY_BACK) log += name + " ";
            if (stop) event->stopPropagation();
        };
        return l;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("node", false), node);
    dispatcher()->addEventListenerWithFixedPriority(keys("fixed", false), 1);
    // The press logs nothing because only onKeyReleased is set; the release that follows gives the
    // two names.
    dispatcher()->dispatchKeyboardEvent(KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKeyboardEvent(KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, "node fixed ");
    log.clear();
    dispatcher()->addEventListenerWithFixedPriority(keys("first", true), -1);
    dispatcher()->dispatchKeyboardEvent(KeyCode::KEY_BACK, false);
    // The listener at -1 runs first and stops the event, so neither node nor fixed adds its name.
    EXPECT_EQ(log, "first ");
}

TEST_F(EventDispatcherTest, CustomEventsGoByNameWithTheirData) {
    int received = 0;
    void* data = nullptr;
    auto* l = dispatcher()->addCustomEventListener("pack.done", [&](EventCustom* e) {
        ++received;
        data = e->getUserData();
    });
    // Adds 100 so that an event delivered under the wrong name would stand out from a double call.
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { received += 100; });
    int payload = 7;
    dispatcher()->dispatchCustomEvent("pack.done", &payload);
    EXPECT_EQ(received, 1);
    // The same address comes back, so the payload is handed over as a pointer and must live
    // through the dispatch.
    EXPECT_EQ(data, &payload);
    dispatcher()->removeEventListener(l);
    dispatcher()->dispatchCustomEvent("pack.done");
    EXPECT_EQ(received, 1);
}

}  // namespace
