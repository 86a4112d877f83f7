// The group viewer as a child meets it through the real program: opening at the
// first animal, the name then the call, next and previous round the group, swipes,
// the slide show, the child lock, quick taps, the next group and the gap rule.
#include "BrowsingFlowFixture.h"

namespace browsingflow {
namespace {

using AnimalGroupFlowTest = BrowsingFlow;
// The viewer's node type as the dump prints it. title, shown and viewer find the first node of
// this type and read only the nodes below it, so a renamed class would make them report an empty
// title and no buttons.
constexpr const char* kViewer = "AnimalGroupLayer";

// Matches by substring, so a test can name a piece such as "birds/voice/parrot" without the folder
// or extension around it. An empty list gives false.
bool has(const std::vector<std::string>& paths, const std::string& part) {
    for (const std::string& p : paths)
        if (p.find(part) != p.npos) return true;
    return false;
}

// The dumps fall around the two moments tested. Counted from the tap, they come at about 1.55,
// 3.45 and 3.55 s. With the screen opening at 1.5 s, that is 0.05, 1.95 and 2.05 s into the
// viewer, so the call due at 2 s must land in the last segment.
TEST_F(AnimalGroupFlowTest, TheGroupOpensAtItsFirstAnimalWithItsNameAndTwoSecondsLaterItsCall) {
    // The house opens its screen 1.5 s after the tap.
    ASSERT_EQ(play(wait(3) + tap(kBirds) + wait(1.55) + "dump\n" + wait(1.9) + "dump\n" +
                   wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    // Checked with ASSERT because the lines below index the dumps, and a script that stopped early
    // would leave fewer of them.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_TRUE(has(names(0), "sound_pack_en/animals/birds/parrot")) << log;
    EXPECT_TRUE(calls(0).empty());
    EXPECT_TRUE(calls(1).empty()) << "the call waits 2 s";
    ASSERT_EQ(calls(2).size(), 1u);
    EXPECT_TRUE(has(calls(2), "birds/voice/parrot"));
    EXPECT_TRUE(withTexture(0, "textures/animals/birds/parrot"));
}

TEST_F(AnimalGroupFlowTest, AMissingFirstPictureShowsTheErrorPictureAndTheNextBirdAtItsSize) {
    BrokenAssets missing(dir, "textures/animals/birds/parrot.webp");
    ASSERT_EQ(play(openHouse(kBirds) + "dump\n" + tap(kGroupNext) + wait(0.1) + "dump\n",
                   "--no-host " + missing.flag()),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_FALSE(withTexture(0, "birds/parrot"));
    auto error = withTexture(0, "error");
    ASSERT_TRUE(error) << "no error picture";
    EXPECT_LT(error->h, 200) << "the small error picture stays small";
    // The next bird as it is drawn with every picture in place.
    ASSERT_EQ(title(1, kViewer), "Chicken");
    // Read before the second play, since each run numbers its dumps from 0 again: the chicken is
    // in dump 1 here and in dump 0 of the run with all pictures.
    auto chicken = withTexture(1, "birds/chicken");
    ASSERT_TRUE(chicken);
    ASSERT_EQ(play(openHouse(kBirds) + tap(kGroupNext) + wait(0.1) + "dump\n"), 0);
    auto normal = withTexture(0, "birds/chicken");
    ASSERT_TRUE(normal);
    // Equal sizes show that the small error picture drawn just before has not left its own scale
    // on the next animal.
    EXPECT_EQ(chicken->w, normal->w);
    EXPECT_EQ(chicken->h, normal->h);
    EXPECT_NEAR(double(normal->h), 717, 2) << "the viewer's picture height";
}

// One run crosses the end of the group in both directions: back from Parrot to Crow, forward to
// Parrot again, then an ordinary step to Chicken.
TEST_F(AnimalGroupFlowTest, PreviousOnTheFirstShowsTheLastAndNextOnTheLastTheFirst) {
    ASSERT_EQ(play(openHouse(kBirds) + tap(kGroupPrev) + wait(0.1) + "dump\n" + tap(kGroupNext) +
                   wait(0.1) + "dump\n" + tap(kGroupNext) + wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Crow");
    EXPECT_TRUE(has(names(0), "birds/crow"));
    EXPECT_EQ(title(1, kViewer), "Parrot");
    EXPECT_EQ(title(2, kViewer), "Chicken");
}

TEST_F(AnimalGroupFlowTest, ASidewaysSwipeMovesAndAShortOrMostlyVerticalOneDoesNothing) {
    // 9 % of 1600 is 144 pixels; 10 % of 800 is 80.
    struct Case {
        Point from, to;
        const char* shows;
    };
    // All the swipes share one run, so each expected title depends on the rows before it. The
    // second row moves 130 pixels, under the 144 needed, and the third exceeds the 80 allowed
    // vertically, so both leave Chicken in place. The fourth goes back to Parrot despite its 30
    // vertical pixels, and the last wraps round to Crow. Reordering the rows changes the answers.
    const Case cases[] = {
        {{1000, 400}, {800, 400}, "Chicken"},  // left: the next animal
        {{1000, 400}, {870, 400}, "Chicken"},  // too short
        {{1000, 500}, {700, 400}, "Chicken"},  // 100 pixels vertically
        {{700, 400}, {1000, 430}, "Parrot"},   // right: the previous animal
        {{300, 600}, {1300, 600}, "Crow"},     // from outside the picture too
    };
    std::string script = openHouse(kBirds);
    for (const Case& c : cases) script += drag(c.from, c.to, 0.2) + wait(0.1) + "dump\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(title(i, kViewer), cases[i].shows);
    }
    // A swipe across the picture is not a tap on it: only the new animal speaks.
    EXPECT_EQ(names(0).size(), 2u) << "the opening animal and the next one";
    // Segment 1 holds only the swipe that was too short, so a name here would mean that it had
    // replayed the animal or moved on.
    EXPECT_TRUE(names(1).empty());
}

// The dumps come about 0.1, 6.1, 6.4 and 12.2 s after the viewer opens. One step falls between the
// first two and one between the last two. The swipe comes just after a step, so a change in dump 2
// could only be its doing.
TEST_F(AnimalGroupFlowTest, TheSlideShowAdvancesEverySixSecondsWithoutArrowsOrSwipes) {
    setStoreBool(kSlideshowKey, true);
    ASSERT_EQ(play(wait(3) + tap(kBirds) + wait(1.6) + "dump\n" + wait(6) + "dump\n" +
                   drag({1000, 400}, {700, 400}, 0.2) + wait(0.1) + "dump\n" + wait(5.8) +
                   "dump\nkey back\n" + wait(0.5) + "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Parrot");
    // shown uses the enum value as an index into the viewer's icon buttons: Next is 1, so it reads
    // the second one in the dump. A button added or moved in the viewer needs the same change in
    // ViewerButton. A missing button also counts as not shown.
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Next));
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Prev));
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::SlideshowOn));
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::SlideshowOff));
    EXPECT_EQ(title(1, kViewer), "Chicken");
    EXPECT_EQ(title(2, kViewer), "Chicken") << "the swipe is ignored";
    EXPECT_EQ(title(3, kViewer), "Rooster");
    EXPECT_FALSE(viewer(4, kViewer)) << "the back key still closes";
    // Segment 4 starts after the dump before the back key, so this line was logged on closing and
    // not left over from the home screen's start.
    EXPECT_TRUE(segmentHas(4, "AudioEngine: playMusic sound/track/bg_music.mp3 loop"));
}

// The first viewer is switched by its button and the second opens with the setting already stored.
// The last wait of 7 s is longer than one 6 s step, so an unchanged Giraffe shows that the timer
// has stopped.
TEST_F(AnimalGroupFlowTest, TurningTheSlideShowOnLastsIntoTheNextViewerAndTurningItOffStopsIt) {
    ASSERT_EQ(
        play(openHouse(kBirds) + tap(kGroupSlideshow) + wait(0.1) + "dump\n" + wait(1) + "dump\n" +
             tap(kGroupClose) + wait(0.5) + tap(kAnimals) + wait(2) + "dump\n" + wait(6) +
             "dump\n" + tap(kGroupSlideshow) + wait(0.1) + "dump\n" + wait(7) + "dump\n"),
        0)
        << read("stderr.txt");
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Next));
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::SlideshowOn));
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_EQ(title(1, kViewer), "Chicken") << "the first step comes after 1 s";
    EXPECT_EQ(title(2, kViewer), "Elephant");
    EXPECT_TRUE(shown(2, kViewer, ViewerButton::SlideshowOn)) << "the next viewer starts it";
    EXPECT_EQ(title(3, kViewer), "Giraffe");
    // The arrows return together with the off icon: the slide show button shows the present state,
    // not what a tap would do.
    EXPECT_TRUE(shown(4, kViewer, ViewerButton::Next));
    EXPECT_TRUE(shown(4, kViewer, ViewerButton::SlideshowOff));
    EXPECT_EQ(title(5, kViewer), "Giraffe") << "stopped";
    EXPECT_FALSE(storeBool(kSlideshowKey));
}

// Each way out is tried while locked, then a 1 s press, which only brings up the hint. That
// message box is closed before the 3.1 s press, just over the limit, which unlocks. The final
// close repeats the tap refused earlier and now succeeds.
TEST_F(AnimalGroupFlowTest, TheChildLockHoldsTheViewerUntilAThreeSecondPress) {
    ASSERT_EQ(play(openHouse(kBirds) + tap(kGroupLock) + wait(0.1) + "dump\n" + wait(1) +
                   tap(kGroupClose) + wait(0.1) + "dump\n" + wait(1) + "key back\n" + wait(0.5) +
                   "dump\n" + tap(kGroupFavorite) + tap(kGroupNext) + wait(0.1) + "dump\n" +
                   press(kGroupLock, 1) + wait(0.3) + "dump\n" + tap(kMessageBoxClose) + wait(0.5) +
                   press(kGroupLock, 3.1) + wait(0.1) + "dump\n" + wait(1) + tap(kGroupClose) +
                   wait(0.5) + "dump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 7u);
    EXPECT_TRUE(withText(0, "Child Lock on"));
    // The Lock icon means that the viewer is locked now, and Unlock that it is open, as dump 5
    // shows after the long press.
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::Lock));
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Unlock));
    for (size_t i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(viewer(i, kViewer)) << "close button and back key are refused";
        EXPECT_TRUE(withText(i, "Child Lock on"));
    }
    EXPECT_EQ(title(3, kViewer), "Chicken") << "moving on still works";
    // The favourite button was tapped before Next, while Parrot was still showing, so Parrot's key
    // is the one to check. A key that was never written reads as false.
    EXPECT_FALSE(storeBool(std::string(kFavoriteKeyPrefix) + "Parrot"));
    EXPECT_TRUE(withText(4, "Long press and hold for 3 seconds to open"));
    EXPECT_TRUE(viewer(4, kViewer));
    EXPECT_TRUE(withText(5, "Child Lock off"));
    EXPECT_TRUE(shown(5, kViewer, ViewerButton::Unlock));
    EXPECT_FALSE(viewer(6, kViewer));
}

// Both taps come well inside the 2 s gap, so the calls of Parrot and Chicken are still pending
// when their animals leave. The 3 s wait outlasts the gap, and the single dump makes segment 0
// cover the whole run: a late call from either would appear beside Rooster's.
TEST_F(AnimalGroupFlowTest, NextTwiceQuicklyNeverLetsThePendingCallPlay) {
    ASSERT_EQ(play(openHouse(kBirds) + tap(kGroupNext) + wait(0.1) + tap(kGroupNext) + wait(3) +
                   "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Rooster");
    EXPECT_EQ(calls(0), std::vector<std::string>{"sound/effects/animals/birds/voice/rooster.mp3"});
}

TEST_F(AnimalGroupFlowTest, NextGroupFromAnimalBabiesOpensAnimalAtItsFirstAnimal) {
    // Only Elephant is marked, so the heart must change from Puppy to Elephant when the group
    // changes, which shows that the button is refreshed for the new animal.
    setStoreBool(std::string(kFavoriteKeyPrefix) + "Elephant", true);
    ASSERT_EQ(play(wait(1) + tap(kSparrowRight) + wait(2) + tap(kBabiesHouseAtRightEnd) + wait(2) +
                       "dump\n" + tap(kGroupNextGroup) + wait(0.1) + "dump\n",
                   ""),
              0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Puppy");
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::NotFavorite));
    EXPECT_EQ(title(1, kViewer), "Elephant");
    EXPECT_TRUE(shown(1, kViewer, ViewerButton::Favorite));
    EXPECT_FALSE(shown(1, kViewer, ViewerButton::NotFavorite));
    EXPECT_TRUE(has(names(1), "/elephant"));
    bool reported = false;
    // Both parts must stand on the same log line, and only the segment after the group change is
    // searched.
    for (const std::string& line : segment(1))
        reported |= line.find("sharedOnEvent") != line.npos && line.find("Event 1") != line.npos;
    EXPECT_TRUE(reported) << read("stderr.txt");
}

TEST_F(AnimalGroupFlowTest, BabiesWaitFourSecondsBetweenNameAndCallInEnglishAndTwoInFrench) {
    struct Case {
        int language;
        bool babies;
        double gap;
    };
    const Case cases[] = {{0, true, 4}, {2, true, 2}, {0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.babies ? " babies" : " birds"));
        // Each case starts from an empty data folder, so nothing stored by the previous language
        // carries over. This also wipes what SetUp prepared, so launchedBefore must run again, now
        // with the language of the case.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        launchedBefore(1, false, c.language);
        std::string open =
            c.babies ? wait(1) + tap(kSparrowRight) + wait(2) + tap(kBabiesHouseAtRightEnd)
                     : wait(3) + tap(kBirds);
        // The last two dumps lie on either side of the gap. For babies in English they come about
        // 3.95 and 4.15 s after the viewer opens, and for a 2 s gap about 1.95 and 2.15 s.
        ASSERT_EQ(play(open + wait(1.55) + "dump\n" + wait(c.gap - 0.1) + "dump\n" + wait(0.2) +
                       "dump\n"),
                  0)
            << read("stderr.txt");
        EXPECT_EQ(names(0).size(), 1u) << log;
        EXPECT_TRUE(calls(1).empty());
        EXPECT_EQ(calls(2).size(), 1u);
    }
}

TEST_F(AnimalGroupFlowTest, WithoutSpokenWordsOrTitlesOnlyTheCallsPlayAndNoTitleShows) {
    setStoreBool(kPronounceWordsKey, false);
    setStoreBool(kShowTitlesKey, false);
    // Without spoken words the house opens its screen at once.
    ASSERT_EQ(play(wait(3) + tap(kBirds) + wait(0.5) + "dump\n" + tap(kPicture) + wait(0.1) +
                   "dump\n" + tap(kGroupAudio) + tap(kGroupNext) + wait(0.1) + "dump\n"),
              0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "");
    EXPECT_TRUE(shown(0, kViewer, ViewerButton::AudioOff));
    EXPECT_FALSE(shown(0, kViewer, ViewerButton::Audio));
    EXPECT_TRUE(names(0).empty());
    EXPECT_TRUE(has(calls(0), "birds/voice/parrot")) << "at once";
    // The whole list is compared, so the tap on the picture must play the call exactly once and no
    // name with it.
    EXPECT_EQ(calls(1), std::vector<std::string>{"sound/effects/animals/birds/voice/parrot.mp3"});
    // Had the audio-off button played anything, Parrot's call would stand before Chicken's in this
    // segment, because it was tapped before Next.
    EXPECT_EQ(calls(2), std::vector<std::string>{"sound/effects/animals/birds/voice/chicken.mp3"})
        << "the audio-off button does nothing";
    EXPECT_EQ(title(2, kViewer), "");
}

TEST_F(AnimalGroupFlowTest, AnAnimalWithoutItsPictureOrCallShowsTheErrorPictureAndTheRestWorks) {
    // assetsWithout compares whole paths relative to the asset folder, so these names need their
    // folders and extensions. A misspelt one would leave the file in place.
    fs::path assets = assetsWithout(
        {"textures/animals/birds/parrot.webp", "sound/effects/animals/birds/voice/parrot.mp3"});
    ASSERT_EQ(
        play(openHouse(kBirds) + wait(0.5) + "dump\n" + tap(kGroupNext) + wait(0.1) + "dump\n",
             "--no-host --assets " + assets.string()),
        0)
        << read("stderr.txt");
    EXPECT_EQ(title(0, kViewer), "Parrot");
    EXPECT_TRUE(withTexture(0, "misc/error.png"));
    EXPECT_FALSE(has(calls(0), "parrot"));
    EXPECT_EQ(title(1, kViewer), "Chicken");
    EXPECT_TRUE(withTexture(1, "textures/animals/birds/chicken"));
}

}  // namespace
}  // namespace browsingflow
