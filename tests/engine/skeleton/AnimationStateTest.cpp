/*
 * Drives an AnimationState in small time steps and checks two results: the arm rotation left on
 * the skeleton, and a text log of the listener calls. The fixture loads one skeleton, builds a
 * Skeleton and an AnimationState over the same data, and has the state-wide listeners append to
 * the log. A test sets or queues animations on tracks, advances them by calling update and then
 * apply, and compares. Since the log is one string, it pins the order of calls across tracks as
 * well as their number.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using skeleton_fixtures::load;

namespace {

// "move" turns the arm from 0 to 100 degrees in 1 s; "hold" keys it at 50 for
// 0.5 s; "flick" at -20 for 0.2 s with an event at 0.1 s.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "events": {"tick": {"string": "t"}},
  "animations": {
    "move": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "hold": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 50}, {"time": 0.5, "angle": 50}]}}},
    "flick": {"bones": {"arm": {"rotate": [{"time": 0, "angle": -20}, {"time": 0.2, "angle": -20}]}},
              "events": [{"time": 0.1, "name": "tick"}]}
  }
})";

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = load(kSkeleton);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use data,
        // skeleton and state unchecked.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        state->setStartListener(
            [this](int track) { log += "start " + std::to_string(track) + "; "; });
        state->setEndListener([this](int track) { log += "end " + std::to_string(track) + "; "; });
        state->setCompleteListener([this](int track, int loops) {
            log += "complete " + std::to_string(track) + "x" + std::to_string(loops) + "; ";
        });
        state->setEventListener([this](int track, const AnimationEvent& e) {
            log += "event " + std::to_string(track) + " " + e.stringValue + "; ";
        });
    }
    // Advances in steps of `step` seconds, applying after each.
    void run(float seconds, float step = 0.1f) {
        // The 1e-4 margin absorbs float error in the summed t. Ten steps of 0.1f could add up to
        // just under 1, and without the margin an eleventh step would run.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            state->update(step);
            state->apply(*skeleton);
        }
    }
    float armRotation() { return skeleton->findBone("arm")->getRotation(); }

    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::string log;
};

TEST_F(AnimationStateTest, ANonLoopingEntryEndsOnceAndKeepsItsLastPose) {
    int ends = 0, endedTrack = -1;
    TrackEntry* entry = state->setAnimation(3, "move", false);
    ASSERT_TRUE(entry);
    entry->setEndListener([&](int track) {
        ++ends;
        endedTrack = track;
    });
    run(0.5f);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(armRotation(), 50, 1e-3);
    // Now 1.1 s in total, past the 1 s duration: the entry leaves its track and the arm stays at
    // the last key, 100 degrees.
    run(0.6f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedTrack, 3);
    EXPECT_EQ(state->getCurrent(3), nullptr);
    EXPECT_NEAR(armRotation(), 100, 1e-3);
    run(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log, "start 3; complete 3x1; end 3; ");
}

TEST_F(AnimationStateTest, ALoopingEntryCompletesEveryPassAndNeverEnds) {
    TrackEntry* entry = state->setAnimation(0, "move", true);
    run(2.5f);
    // 2.5 s cross the loop end at 1 s and 2 s, hence two completes. The entry's time is not
    // wrapped and reads 2.5, while the pose uses the remaining 0.5 s, which is 50 degrees.
    EXPECT_EQ(log, "start 0; complete 0x1; complete 0x2; ");
    EXPECT_EQ(state->getCurrent(0), entry);
    EXPECT_NEAR(entry->getTime(), 2.5f, 1e-4);
    EXPECT_NEAR(armRotation(), 50, 1e-2);
}

TEST_F(AnimationStateTest, AnyTrackIndexWorksAndHigherTracksWin) {
    EXPECT_EQ(state->setAnimation(-1, "move", true), nullptr);
    EXPECT_EQ(state->setAnimation(0, "no such", true), nullptr);
    EXPECT_EQ(state->getTrackCount(), 0u);
    ASSERT_TRUE(state->setAnimation(2000000000, "hold", true));
    ASSERT_TRUE(state->setAnimation(7, "move", true));
    // The count is of tracks in use, not of the highest index plus one.
    EXPECT_EQ(state->getTrackCount(), 2u);
    run(0.3f);
    EXPECT_NEAR(armRotation(), 50, 1e-3);  // the hold on the far higher track
    state->clearTrack(2000000000);
    run(0.2f);
    EXPECT_NEAR(armRotation(), 50, 1e-3);  // "move" at 0.5 s
    EXPECT_EQ(state->getTrackCount(), 1u);
    // Starts come in rising track order although the higher track was set first.
    EXPECT_EQ(log, "start 7; start 2000000000; end 2000000000; ");
}

TEST_F(AnimationStateTest, ReplacingAnEntryEndsItAndStartsTheNewOne) {
    state->setAnimation(1, "move", true);
    run(0.2f);
    TrackEntry* next = state->setAnimation(1, "hold", false);
    EXPECT_EQ(state->getCurrent(1), next);
    EXPECT_EQ(log, "start 1; ");  // listeners hear of it with the next apply
    run(0.1f);
    // The old entry's end is told before the new start, and there is no complete because "move"
    // was cut off at 0.2 s.
    EXPECT_EQ(log, "start 1; end 1; start 1; ");
    EXPECT_NEAR(armRotation(), 50, 1e-3);
}

TEST_F(AnimationStateTest, QueuedEntriesFollowAtTheirTime) {
    state->setAnimation(0, "flick", false);
    TrackEntry* queued = state->addAnimation(0, "move", true, 0);  // after the flick's 0.2 s
    ASSERT_TRUE(queued);
    // A delay of 0 is resolved when queueing: the entry reports the flick's duration.
    EXPECT_FLOAT_EQ(queued->getDelay(), 0.2f);
    run(0.1f, 0.05f);
    EXPECT_NEAR(armRotation(), -20, 1e-3);
    // 0.35 s in total, of which the flick took 0.2 s. The remaining 0.15 s belong to "move" and
    // give 15 degrees.
    run(0.25f, 0.05f);
    EXPECT_EQ(state->getCurrent(0), queued);
    EXPECT_NEAR(queued->getTime(), 0.15f, 1e-4);
    EXPECT_NEAR(armRotation(), 15, 1e-2);
    EXPECT_EQ(log, "start 0; event 0 t; complete 0x1; end 0; start 0; ");

    // On an empty track the delay holds the start back.
    log.clear();
    state->addAnimation(5, "hold", false, 0.3f);
    run(0.2f);
    EXPECT_EQ(log, "");
    run(0.2f);
    EXPECT_EQ(log, "start 5; ");
}

TEST_F(AnimationStateTest, ListenersMayStartClearOrDestroyWhileBeingTold) {
    // An end listener that starts the next animation on a new track, the way a
    // reaction hands back to the idle loop.
    int counter = 0;
    // Each end moves the chain one track up: track 0 starts 1, 1 starts 2, and 2 starts 3. The
    // entry on track 3 gets no listener, so counter stops at 3. Four flicks of 0.2 s fit into the
    // 1 s run.
    std::function<void(int)> restart = [&](int track) {
        if (track != counter) return;
        ++counter;
        TrackEntry* entry = state->setAnimation(counter, "flick", false);
        if (counter < 3) entry->setEndListener(restart);
    };
    state->setAnimation(0, "flick", false)->setEndListener(restart);
    run(1, 0.05f);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(state->getTrackCount(), 0u);

    // Clears the tracks from inside the complete call at 1 s, while apply is still at work on
    // them.
    state->setAnimation(0, "move", true)->setCompleteListener([&](int, int) {
        state->clearTracks();
    });
    run(1.5f);
    EXPECT_EQ(state->getTrackCount(), 0u);

    state->setAnimation(0, "flick", false)->setEventListener([&](int, const AnimationEvent&) {
        state.reset();
    });
    // One step to 0.15 s passes the event at 0.1 s. It is written out by hand so that nothing uses
    // state after the listener has reset it.
    state->update(0.15f);
    state->apply(*skeleton);  // the listener destroys the state; the rest is skipped
    EXPECT_EQ(state, nullptr);
}

TEST_F(AnimationStateTest, TimeScalesSlowTheTracks) {
    state->setTimeScale(0.5f);
    TrackEntry* entry = state->setAnimation(0, "move", false);
    entry->setTimeScale(0.5f);
    run(1);
    // The two scales multiply: 1 s * 0.5 * 0.5 = 0.25 s, which is 25 degrees.
    EXPECT_NEAR(entry->getTime(), 0.25f, 1e-4);
    EXPECT_NEAR(armRotation(), 25, 1e-2);
}

}  // namespace
