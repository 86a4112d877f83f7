/*
 * Checks when idle listeners are called, using simulated frames instead of real waiting. Each test
 * registers counting listeners with a limit in seconds, steps time with seconds() or frames(), and
 * compares the counts. A limit has to be exceeded, not just reached, so several tests add one more
 * frame or a fraction of a second. Listeners live on the test's stack and are taken off the
 * dispatcher before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/IdleActionDispatcher.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/ServicesFixture.h"

using Game::IdleActionDispatcher;
using Game::IdleActionListener;
using testing_support::ServicesFixture;

namespace {

// Counts its calls and can run a reaction from inside the call, which lets a test change the
// listener list while the dispatcher is going through it.
class Counter : public IdleActionListener {
public:
    void onIdle(IdleActionDispatcher* dispatcher) override {
        EXPECT_EQ(dispatcher, IdleActionDispatcher::shared());
        ++count;
        if (react) react();
    }
    int count = 0;
    std::function<void()> react;
};

class IdleActionDispatcherTest : public ServicesFixture {
protected:
    // The dispatcher is fetched after the base set-up and the scene. The raw pointer is good only
    // until releaseShared().
    void SetUp() override {
        ServicesFixture::SetUp();
        runScene();
        idle = IdleActionDispatcher::shared();
    }
    // Sends the touch through the director's dispatcher with no node as its target, so it counts
    // as a touch anywhere.
    void touch() {
        auto* touch = engine::Touch::create(1, {100, 100});
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchEvent(engine::TouchPhase::Began, touch);
        events->dispatchTouchEvent(engine::TouchPhase::Ended, touch);
    }
    IdleActionDispatcher* idle = nullptr;
};

TEST_F(IdleActionDispatcherTest, EachListenerFiresOnItsOwnLimitAndAgainAfterIt) {
    Counter short20, long35;
    idle->addListener(&short20, 20);
    idle->addListener(&long35, 35);
    seconds(20);
    EXPECT_EQ(short20.count, 0) << "20 s are not yet exceeded";
    frames(1);
    EXPECT_EQ(short20.count, 1);
    // The first call came one frame after 20 s, so 20.1 s more passes the second one at about
    // 40.03 s. The 35 s listener has fired once by then and is not due again before 70 s.
    seconds(20.1f);
    EXPECT_EQ(short20.count, 2) << "again 20 s after the first call";
    EXPECT_EQ(long35.count, 1);
    idle->removeListener(&short20);
    idle->removeListener(&long35);
}

TEST_F(IdleActionDispatcherTest, ATouchAnywhereStartsTheCountAgain) {
    Counter listener;
    idle->addListener(&listener, 20);
    seconds(19);
    touch();
    // 19 s and 19.9 s add up to 38.9 s, far beyond the limit, yet only 19.9 s have passed since
    // the touch.
    seconds(19.9f);
    EXPECT_EQ(listener.count, 0);
    seconds(0.2f);
    EXPECT_EQ(listener.count, 1) << "about 39 s after the start";
    idle->removeListener(&listener);
}

TEST_F(IdleActionDispatcherTest, APausedListenerFiresInTheFirstFrameAfterItIsResumed) {
    Counter listener;
    idle->addListener(&listener, 20);
    idle->setListenerPaused(&listener, true);
    // The time goes on counting during the pause: 30 s exceed the limit of 20, so the listener is
    // already due when resumed.
    seconds(30);
    EXPECT_EQ(listener.count, 0);
    idle->setListenerPaused(&listener, false);
    frames(1);
    EXPECT_EQ(listener.count, 1);
    idle->removeListener(&listener);
}

TEST_F(IdleActionDispatcherTest, ListenersRemovedOrAddedDuringAFrameWaitForTheNext) {
    Counter a, b, late;
    // Both due in the same frame; whichever is called first removes the other.
    idle->addListener(&a, 1);
    idle->addListener(&b, 1);
    // Which of the two is called first is left open, so both get the same reaction and the checks
    // use the sum of their counts.
    a.react = [&] {
        idle->removeListener(&b);
        idle->addListener(&late, 0);
    };
    b.react = [&] {
        idle->removeListener(&a);
        idle->addListener(&late, 0);
    };
    // The limit of 1 s is passed within about 61 frames; the cap of 120 keeps the loop from
    // running forever if nobody is called.
    for (int frame = 0; frame < 120 && a.count + b.count == 0; ++frame) frames(1);
    EXPECT_EQ(a.count + b.count, 1);
    EXPECT_EQ(late.count, 0) << "added during the frame: counted from the next";
    frames(1);
    // With a limit of 0, a single frame is enough to exceed it.
    EXPECT_EQ(late.count, 1);
    // One of the two was already removed by the other's reaction; removing an unknown listener
    // does nothing.
    idle->removeListener(&a);
    idle->removeListener(&b);
    idle->removeListener(&late);
}

TEST_F(IdleActionDispatcherTest, AFrameLoopThatSleepsIsWokenForTheFirstLimitThatCounts) {
    Counter soon, later;
    EXPECT_EQ(idle->getIdleTime(), engine::Scheduler::kForever);
    idle->addListener(&later, 35);
    idle->addListener(&soon, 20);
    seconds(5);
    // The nearest limit wins: 20 - 5 = 15 s against 35 - 5 = 30 s.
    EXPECT_NEAR(idle->getIdleTime(), 15, 0.05);
    idle->setListenerPaused(&soon, true);
    EXPECT_NEAR(idle->getIdleTime(), 30, 0.05) << "a paused listener does not wake it";
    // One long frame, as after a sleep, reaches the limit and passes it in the next.
    engine::Director::getInstance()->mainLoop(idle->getIdleTime());
    // 5 s plus the long frame of 30 s only reaches 35; this frame exceeds it.
    frames(1);
    EXPECT_EQ(later.count, 1);
    idle->removeListener(&soon);
    idle->removeListener(&later);
}

TEST_F(IdleActionDispatcherTest, UnknownListenersAreNeitherChangedNorRegistered) {
    Counter stranger;
    // Setting a limit must not register the listener: the 2 s below would be enough for a limit of
    // 1.
    idle->setIdleLimit(&stranger, 1);
    idle->setListenerPaused(&stranger, false);
    idle->removeListener(&stranger);
    EXPECT_FALSE(idle->hasListener(&stranger));
    seconds(2);
    EXPECT_EQ(stranger.count, 0);
    idle->addListener(&stranger, 100);
    // For a registered listener the change takes effect, since the original limit of 100 s would
    // not be reached here.
    idle->setIdleLimit(&stranger, 1);
    seconds(1.1f);
    EXPECT_EQ(stranger.count, 1);
    idle->removeListener(&stranger);
}

}  // namespace

TEST_F(IdleActionDispatcherTest, AfterReleaseSharedTheOldDispatcherIsStoppedAndANewOneCounts) {
    Counter counter;
    idle->addListener(&counter, 5);
    // From here on the fixture's idle pointer must not be used. The counter was never removed from
    // the old dispatcher, so a call from it would show in the count.
    IdleActionDispatcher::releaseShared();
    seconds(6);  // nothing steps the old one, nor sees this touch through it
    touch();
    EXPECT_EQ(counter.count, 0);
    IdleActionDispatcher* fresh = IdleActionDispatcher::shared();
    fresh->addListener(&counter, 5);
    seconds(5.1f);
    EXPECT_EQ(counter.count, 1);
    fresh->removeListener(&counter);
}
