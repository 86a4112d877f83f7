// Worlds, levels, gates and scores, and what of them the storage keeps.
#include <utility>

#include "engine/base/Clock.h"
#include "services/Levels.h"
#include "services/MemoryStorage.h"
#include "services/StoredNumber.h"
#include "support/EngineFixture.h"

using namespace services;

namespace {

class LevelsTest : public testing_support::EngineFixture {
protected:
    // Builds a new world over the fixture's storage. The ids come out the same on each call, so a
    // second world reads the history that the first one wrote.
    std::unique_ptr<World> makeWorld(Schedule schedule = Schedule::anyTimeUnlimited(),
                                     unsigned levels = 2) {
        auto world = std::make_unique<World>(
            "W", std::vector<ScoreTemplate>{{"Score", "Score (name)", true}}, storage);
        // The flag at the end of a score template says whether a higher value is the better one:
        // true for points, false for a time.
        world->batchAddLevels(levels, GateTemplate{"Gate", std::move(schedule)},
                              {{"Score", "Score (name)", true}, {"Time", "Time", false}});
        return world;
    }
    MemoryStorage storage;
};

TEST_F(LevelsTest, LevelsGetIdsGatesAndScoresOfTheirOwn) {
    auto world = makeWorld();
    ASSERT_EQ(world->getLevelCount(), 2u);
    Level* second = world->getLevelAt(1);
    // An id is the world's id, "_level" and a number that counts from 1, so index 1 gives
    // "W_level2". Gates and scores add their template's name to that.
    EXPECT_EQ(second->getId(), "W_level2");
    EXPECT_EQ(second->getGate()->getId(), "W_level2_Gate");
    ASSERT_NE(second->getScore("W_level2_Score"), nullptr);
    EXPECT_EQ(second->getScore("W_level2_Score")->getName(), "Score (name)");
    EXPECT_EQ(world->getLevelAt(2), nullptr);
    EXPECT_NE(world->getScore("Score"), nullptr);
    // The world looks only among its own scores, whose ids carry no prefix, and not among those of
    // its levels.
    EXPECT_EQ(world->getScore("W_level1_Score"), nullptr);
}

TEST_F(LevelsTest, APlayIsTimedByTheEngineClockAndKept) {
    auto world = makeWorld();
    Level* level = world->getLevelAt(0);
    engine::Clock::setNowForTesting(1000);
    EXPECT_FALSE(level->end(true)) << "not running";
    ASSERT_TRUE(level->start());
    EXPECT_FALSE(level->start()) << "running already";
    engine::Clock::setNowForTesting(1002.5);
    // Asked while the play is still running: 1002.5 - 1000 seconds are 2500 milliseconds.
    EXPECT_EQ(level->getPlayDurationMillis(), 2500);
    EXPECT_TRUE(level->end(false));
    // The failed play does not complete the level, but it does count as played and its 2500 ms
    // remain the slowest time below.
    EXPECT_FALSE(level->isCompleted());
    level->start();
    engine::Clock::setNowForTesting(1003.0);
    level->end(true);
    EXPECT_TRUE(level->isCompleted());
    EXPECT_EQ(level->getFastestDurationMillis(), 500);
    EXPECT_EQ(level->getSlowestDurationMillis(), 2500);
    // This is the duration of the latest play, 1003.0 - 1002.5 seconds, and not a sum over both.
    EXPECT_EQ(level->getPlayDurationMillis(), 500);

    // A new world over the same storage finds the same history.
    auto again = makeWorld();
    Level* same = again->getLevelAt(0);
    EXPECT_EQ(same->getTimesStarted(), 2);
    EXPECT_EQ(same->getTimesPlayed(), 2);
    EXPECT_EQ(same->getFastestDurationMillis(), 500);
    EXPECT_TRUE(same->isCompleted());
    EXPECT_FALSE(again->getLevelAt(1)->isCompleted());
}

TEST_F(LevelsTest, AClosedGateKeepsTheLevelFromStartingUntilForcedOpen) {
    Schedule once;
    once.activationLimit = 1;
    auto world = makeWorld(once);
    Level* level = world->getLevelAt(0);
    ASSERT_TRUE(level->start());
    level->end(true);
    // The one permitted activation has been used up by the play above.
    EXPECT_FALSE(level->getGate()->isOpen());
    EXPECT_FALSE(level->start());
    level->getGate()->forceOpen(true);
    // The temporary world lives until the end of this full expression, so the level and gate
    // pointers taken from it stay valid for the check.
    EXPECT_TRUE(makeWorld(once)->getLevelAt(0)->getGate()->isOpen()) << "the forced state is kept";
    EXPECT_TRUE(level->start());

    Schedule window;
    window.timeRanges = {{100, 200}};
    engine::Clock::setNowForTesting(150);
    // Only the time decides here: 150 lies within 100 to 200 and is approved even with 5 as the
    // second argument, while 250 is refused even with 0.
    EXPECT_TRUE(window.approves(engine::Clock::now(), 5));
    engine::Clock::setNowForTesting(250);
    EXPECT_FALSE(window.approves(engine::Clock::now(), 0));
}

TEST_F(LevelsTest, ScoresSaveTheLatestAndTheBetterRecordAndOnlyOnSuccess) {
    auto world = makeWorld();
    Level* level = world->getLevelAt(0);
    Score* points = level->getScore("W_level1_Score");
    Score* time = level->getScore("W_level1_Time");
    // The two scores improve in opposite directions. In the third step 5 points become the latest
    // while the record stays 10, and a time of 40 does not replace the record of 30. The last step
    // beats both, with 70 points and a time of 10.
    struct Step {
        double points, time;
        bool success;
        double latestPoints, recordPoints, recordTime;
    } steps[] = {
        {10, 30, true, 10, 10, 30},
        {50, 20, false, 10, 10, 30},  // a failed play saves nothing
        {5, 40, true, 5, 10, 30},
        {70, 10, true, 70, 70, 10},
    };
    for (const Step& s : steps) {
        level->start();
        points->setTempScore(s.points);
        time->setTempScore(s.time);
        level->end(s.success);
        EXPECT_EQ(points->getLatest(), s.latestPoints);
        EXPECT_EQ(points->getRecord(), s.recordPoints);
        EXPECT_EQ(time->getRecord(), s.recordTime);
    }
    Score unsaved("fresh", "", true, storage);
    // A missing record reads as 0, so hasRecord is what tells it from a real score of 0.
    EXPECT_FALSE(unsaved.hasRecord());
    EXPECT_EQ(unsaved.getRecord(), 0);
}

TEST_F(LevelsTest, StoredNumbersSurviveExactlyAndDamageReadsAsMissing) {
    // The comparison is exact. As 0.1 has no exact binary form, the stored text needs enough
    // digits to lead back to the very same double.
    for (double value : {0.1, -3.0, 1e300, 123456789.125}) {
        writeNumber(storage, "n", value);
        EXPECT_EQ(readNumber(storage, "n", -1), value);
    }
    // Text after the digits spoils the whole value, so "12abc" is not read as 12. The words "nan"
    // and "inf", which common number parsers accept, count as damage too.
    for (const char* damaged : {"", "12abc", "nan", "inf"}) {
        storage.setValue("n", damaged);
        EXPECT_FALSE(readNumber(storage, "n").has_value()) << damaged;
    }
}

}  // namespace
