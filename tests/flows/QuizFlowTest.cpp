// The find and identify quizzes as a child plays them through the real program:
// the levels from the house and the replay button, a wrong card and the right one,
// the back key during the praise, two fingers at once, pronounce words off, and the
// Arabic question's longer pause before the name.
#include <algorithm>

#include "QuizFlowFixture.h"

namespace quizflow {
namespace {

using homeflow::tap;

class QuizFlowTest : public QuizFlow, public ::testing::WithParamInterface<const Quiz*> {
protected:
    const Quiz& quiz() const { return *GetParam(); }
    std::string open() const { return openQuiz(quiz(), quiz().ready); }
    // The program's first run up to the level's first dump: which cards, which target.
    std::string firstLevel(std::string& target, Point& right, Point& wrong) {
        std::string script = open() + "dump\n";
        EXPECT_EQ(play(script), 0) << read("stderr.txt");
        auto started = levels(quiz());
        if (started.empty() || !card(0, started[0].target) || !otherCard(0, started[0].target)) {
            ADD_FAILURE() << "no level 0\n" << log;
            return script;
        }
        target = started[0].target;
        right = centre(*card(0, target));
        wrong = centre(*otherCard(0, target));
        return script;
    }
};

TEST_P(QuizFlowTest, TheHouseAlwaysOpensLevelZeroAndLaterLevelsKeepTheLargestCount) {
    launchedBefore(1);
    std::string replay = tap(kQuizReplay) + "wait 2\ndump\n";
    ASSERT_EQ(play(open() + "dump\n" + replay + replay + replay + tap(kQuizClose) +
                   "wait 0.5\ndump\n" + tap(quiz().house) + "wait " + quiz().ready + "\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 6u) << log;
    for (size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(cards(level).size(), quiz().cards[level]) << "level " << level;
        EXPECT_EQ(count(level, quiz().layer), 1u) << "level " << level;
    }
    // Closed from level 3: the town, and the house opens level 0 again.
    EXPECT_EQ(count(4, quiz().layer), 0u);
    EXPECT_EQ(count(4, "AnimalCard"), 0u);
    EXPECT_EQ(cards(5).size(), quiz().cards[0]);
    auto started = levels(quiz());
    ASSERT_EQ(started.size(), 5u);
    for (size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i].level, int(i % 4));
        // The target is always one of the cards, each card a different animal.
        size_t dump = i < 4 ? i : 5;
        auto shown = cards(dump);
        EXPECT_TRUE(card(dump, started[i].target)) << started[i].target;
        std::vector<std::string> names;
        names.reserve(shown.size());
        for (auto& node : shown) names.push_back(node.text);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    }
}

TEST_P(QuizFlowTest, AWrongCardGreysOnceAndTheRightOneLeadsToTheNextLevel) {
    launchedBefore(1);
    std::string target;
    Point right{}, wrong{};
    std::string script = firstLevel(target, right, wrong);
    ASSERT_FALSE(target.empty());
    std::ostringstream next;
    next << "wait " << quiz().nextLevel - 1 + 0.1 << "\n";
    ASSERT_EQ(play(script + tap(wrong) + "dump\n" + tap(wrong) + "dump\n" + tap(right) +
                   "wait 1\ndump\n" + next.str() + "dump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 5u) << log;
    std::string wrongName = otherCard(0, target)->text;
    EXPECT_EQ(cardOpacity(0, wrongName), 255);
    // Greyed with an encouraging line.
    EXPECT_EQ(cardOpacity(1, wrongName), 50);
    EXPECT_TRUE(anyHas(sounded(1, true), "appreciation_negative/"));
    // Greyed, it no longer answers.
    EXPECT_FALSE(anyHas(sounded(2, true), "appreciation_negative/"));
    EXPECT_EQ(cardOpacity(2, wrongName), 50);
    // The right card: praise, the other cards fading, still this level.
    EXPECT_TRUE(anyHas(sounded(3, true), "appreciation_positive/"));
    EXPECT_EQ(cardOpacity(3, target), 255);
    EXPECT_FALSE(startsLevel(3));
    // Then the next level with more cards.
    auto started = levels(quiz());
    ASSERT_EQ(started.size(), 2u) << log;
    EXPECT_EQ(started[1].level, 1);
    EXPECT_EQ(cards(4).size(), quiz().cards[1]);
}

TEST_P(QuizFlowTest, TheBackKeyDuringThePraiseClosesOnceWithNoNewLevelAndTheTownAnswers) {
    launchedBefore(1);
    std::string target;
    Point right{}, wrong{};
    std::string script = firstLevel(target, right, wrong);
    ASSERT_FALSE(target.empty());
    const Quiz& other = &quiz() == &kFind ? kIdentify : kFind;
    ASSERT_EQ(play(script + tap(right) + "wait 1\nkey back\nwait " +
                   std::to_string(int(quiz().nextLevel) + 1) + "\ndump\n" + tap(other.house) +
                   "wait " + other.ready + "\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    EXPECT_EQ(levels(quiz()).size(), 1u) << "no level after the back key";
    EXPECT_EQ(count(1, quiz().layer), 0u);
    EXPECT_EQ(count(1, "AnimalCard"), 0u);
    // The close callback restarted the music once.
    std::vector<std::string> after = segment(1);
    EXPECT_EQ(std::count(after.begin(), after.end(),
                         "AudioEngine: playMusic sound/track/bg_music.mp3 loop"),
              1);
    // The town answers: the other quiz's house opens it.
    EXPECT_EQ(count(2, other.layer), 1u);
    EXPECT_EQ(levels(other).size(), 1u);
}

TEST_P(QuizFlowTest, OfTwoFingersOnTwoCardsOnlyTheFirstReacts) {
    launchedBefore(1);
    std::string target;
    Point right{}, wrong{};
    std::string script = firstLevel(target, right, wrong);
    ASSERT_FALSE(target.empty());
    ASSERT_EQ(play(script + fingers(wrong, right, 0.2) + "wait 0.5\ndump\n" +
                   fingers(right, wrong, 0.2) + "wait 0.5\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    std::string wrongName = otherCard(0, target)->text;
    // The wrong card first: it greys; the target under the second finger does nothing.
    EXPECT_EQ(cardOpacity(1, wrongName), 50);
    EXPECT_TRUE(anyHas(sounded(1, true), "appreciation_negative/"));
    EXPECT_FALSE(anyHas(sounded(1, true), "appreciation_positive/"));
    // The target first: praise; the greyed card under the second finger says nothing.
    EXPECT_TRUE(anyHas(sounded(2, true), "appreciation_positive/"));
    EXPECT_FALSE(anyHas(sounded(2, true), "appreciation_negative/"));
}

TEST_P(QuizFlowTest, WithPronounceWordsOffOnlyTheCallAndTheNameSoundAndTheTownStaysSilent) {
    pronounceWordsOff();
    std::string ready = quiz().readyNow;
    std::string script = openQuiz(quiz(), ready) + "dump\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    auto started = levels(quiz());
    ASSERT_EQ(started.size(), 1u) << log;
    auto right = card(0, started[0].target);
    ASSERT_TRUE(right);
    // The buttons fade after a right answer: the back key closes the quiz.
    ASSERT_EQ(play(script + tap(centre(*right)) + "wait 3\ndump\nkey back\nwait 20.6\ndump\n"), 0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    // The question is left out; the quiz's own sound plays at once (the name in the
    // find quiz, the call in the identify quiz).
    EXPECT_FALSE(anyHas(played(0), quiz().questions));
    if (&quiz() == &kFind)
        EXPECT_TRUE(anyName(sounded(0, true)));
    else
        EXPECT_TRUE(anyHas(sounded(0, true), "/voice/"));
    // The praise is left out; the name (and in the find quiz the call) play.
    EXPECT_FALSE(anyHas(played(1), "appreciation_positive/"));
    EXPECT_TRUE(anyName(sounded(1, true)));
    if (&quiz() == &kFind) {
        EXPECT_TRUE(anyHas(sounded(1, true), "/voice/"));
    }
    // Back in the town the idle prompt (20 s after the town came back, with its
    // tapping hand) is silent again.
    EXPECT_EQ(count(2, quiz().layer), 0u);
    EXPECT_TRUE(withTexture(2, "tap_animation/")) << "no idle prompt";
    EXPECT_TRUE(played(2).empty()) << played(2).front();
}

INSTANTIATE_TEST_SUITE_P(Quizzes, QuizFlowTest, ::testing::Values(&kFind, &kIdentify),
                         [](const auto& info) {
                             return std::string(info.param == &kFind ? "Find" : "Identify");
                         });

using IdentifyFlowTest = QuizFlow;

TEST_F(IdentifyFlowTest, TheSpeakerPlaysTheTargetsCallAgainAndKeepsTheTarget) {
    launchedBefore(1);
    const Point speaker{800, 560};
    ASSERT_EQ(play(openQuiz(kIdentify, kIdentify.ready) + "dump\n" + tap(speaker) +
                   "wait 0.5\ndump\n" + tap(speaker) + "wait 0.5\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    auto started = levels(kIdentify);
    ASSERT_EQ(started.size(), 1u);
    // The lead-in's call, then the same call at each tap.
    std::vector<std::string> first = sounded(0, true);
    auto call = std::find_if(first.begin(), first.end(),
                             [](const std::string& p) { return p.find("/voice/") != p.npos; });
    ASSERT_NE(call, first.end());
    for (size_t tapIndex : {1u, 2u}) {
        EXPECT_EQ(sounded(tapIndex, true), std::vector<std::string>{*call}) << "tap " << tapIndex;
        EXPECT_FALSE(startsLevel(tapIndex));
    }
}

using FindFlowTest = QuizFlow;

TEST_F(FindFlowTest, TheArabicQuestionWaitsThreeSecondsBeforeTheNameAndTheIdlePromptOneAndAHalf) {
    launchedBefore(1, false, 12);
    // The quiz opens 1.5 s after the house tap and asks at once; idle 20 s after that.
    ASSERT_EQ(play("wait 2.7\n" + tap(homeflow::kSparrowRight) + "wait 0.6\n" + tap(kFind.house) +
                   "wait 1.55\ndump\nwait 2.9\ndump\nwait 0.2\ndump\n"
                   "wait 17\ndump\nwait 1.3\ndump\nwait 0.2\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 6u) << log;
    auto asked = [&](size_t index) {
        auto paths = played(index);
        return anyHas(paths, "sound_pack_ar/puzzle_house/find_game/");
    };
    auto named = [&](size_t index) { return anyName(played(index)); };
    EXPECT_TRUE(asked(0));
    EXPECT_FALSE(named(0));
    EXPECT_FALSE(named(1));
    EXPECT_TRUE(named(2));
    // The idle prompt: the question at 20 s, the name 1.5 s later.
    EXPECT_TRUE(asked(3));
    EXPECT_FALSE(named(3));
    EXPECT_FALSE(named(4));
    EXPECT_TRUE(named(5));
}

}  // namespace
}  // namespace quizflow
