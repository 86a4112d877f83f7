/*
 * Drives a Scheduler by hand, with no director or scene, in fixed steps of kFrame, so timing does
 * not depend on the clock. Targets are the addresses of local ints, which serve as identities;
 * their values are not read. One update() pass runs the per-frame updates by priority and then the
 * keyed timers. Posted functions wait in a queue of their own until runPostedFunctions().
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Scheduler.h"

namespace {

using engine::Scheduler;
constexpr float kFrame = 1.0f / 60.0f;

// Lower priorities run first: -3, then 0, then the two at 5 in the order they were scheduled.
TEST(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler scheduler;
    std::string order;
    int a, b, c, d;
    scheduler.scheduleUpdate(&a, 5, [&](float) { order += "a"; });
    scheduler.scheduleUpdate(&b, -3, [&](float) { order += "b"; });
    scheduler.scheduleUpdate(&c, 5, [&](float) { order += "c"; });
    scheduler.scheduleUpdate(&d, 0, [&](float) { order += "d"; });
    scheduler.update(kFrame);
    EXPECT_EQ(order, "bdac");
}

// The paused second must not be saved up: after resuming, 60 frames give 60 updates and two ticks
// of the 0.5 s timer, with nothing extra to catch up.
TEST(SchedulerTest, PausedTargetsWaitAndResumeWhereTheyWere) {
    Scheduler scheduler;
    int target, updates = 0, ticks = 0;
    scheduler.scheduleUpdate(&target, 0, [&](float) { ++updates; });
    scheduler.schedule([&](float) { ++ticks; }, &target, 0.5f, "tick");
    scheduler.pauseTarget(&target);
    for (int i = 0; i < 60; ++i) scheduler.update(kFrame);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(ticks, 0);
    scheduler.resumeTarget(&target);
    for (int i = 0; i < 60; ++i) scheduler.update(kFrame);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(ticks, 2);
}

TEST(SchedulerTest, TimersHonourDelayIntervalAndRepeat) {
    Scheduler scheduler;
    int target;
    std::vector<int> runs;
    int frame = 0;
    // After 0.25 s, then every 0.5 s, three runs in all.
    scheduler.schedule([&](float) { runs.push_back(frame); }, &target, 0.5f, 2, 0.25f, "t");
    // The loop counts in the variable that the callback captured, so each run records the frame it
    // happened in.
    for (frame = 1; frame <= 180; ++frame) scheduler.update(kFrame);
    // 0.25 s is 15 frames and 0.5 s is 30, hence 15, 45 and 75. The repeat count of 2 comes on top
    // of the first run, and after the last one the timer removes itself.
    EXPECT_EQ(runs, (std::vector<int>{15, 45, 75}));
    EXPECT_FALSE(scheduler.isScheduled("t", &target));
}

TEST(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    Scheduler scheduler;
    int a, b;
    int aRuns = 0, bRuns = 0, bUpdates = 0;
    scheduler.schedule(
        [&](float) {
            ++aRuns;
            // The callback removes its own entry while it is still running and goes on using its
            // captures afterwards, so the scheduler has to keep it alive until it returns.
            scheduler.unschedule("a", &a);
            scheduler.unscheduleAllForTarget(&b);
        },
        &a, 0, "a");
    scheduler.schedule([&](float) { ++bRuns; }, &b, 0, "b");
    scheduler.scheduleUpdate(&b, 10, [&](float) { ++bUpdates; });
    for (int i = 0; i < 5; ++i) scheduler.update(kFrame);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0) << "removed in the same pass, before its turn";
    EXPECT_EQ(bUpdates, 1) << "updates run before timers, so it had its first frame";
}

TEST(SchedulerTest, RescheduleReplacesTheKeyAndNewEntriesStartNextFrame) {
    Scheduler scheduler;
    int target, runs = 0, late = 0;
    bool added = false;
    scheduler.schedule([&](float) { ++runs; }, &target, 0, "k");
    // Replaces the first "k": only this one runs. Its first run adds "late" once.
    scheduler.schedule(
        [&](float) {
            runs += 100;
            // Without this guard each run would schedule "late" again, and a replaced timer starts
            // over.
            if (added) return;
            added = true;
            scheduler.schedule([&](float) { ++late; }, &target, 0, "late");
        },
        &target, 0, "k");
    scheduler.update(kFrame);
    // The first callback adds 1 and the second 100, so the sum tells which of them ran.
    EXPECT_EQ(runs, 100);
    EXPECT_TRUE(added);
    EXPECT_EQ(late, 0) << "a timer added during a frame waits for the next one";
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(late, 1);
}

TEST(SchedulerTest, PostedFunctionsFromOtherThreadsRunOnTheCaller) {
    Scheduler scheduler;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            scheduler.performFunctionInEngineThread([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes the next check meaningful: the worker has posted everything, and still
    // nothing has run. It also means that the unlocked vector is touched by one thread.
    worker.join();
    EXPECT_TRUE(seen.empty());
    scheduler.runPostedFunctions();
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 99);
}

}  // namespace
