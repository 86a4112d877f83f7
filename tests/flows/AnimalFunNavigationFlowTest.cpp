// Getting into and out of Animal Fun through the real program: the menu's press
// and release, the play screen and back by key and by close button, the town map
// where it was left, the idle prompts, and a broken skeleton file.
#include <filesystem>

#include "AnimalFunFlowFixture.h"

namespace animalfunflow {
namespace {

class AnimalFunNavigationFlow : public AnimalFunFlow {
protected:
    const AnimalSpec& elephant = animals()[1];
    size_t firstWith(const std::string& type) const {
        for (size_t i = 0; i < dumps.size(); ++i)
            if (count(i, type)) return i;
        return dumps.size();
    }
    bool playedAny(size_t index, const std::vector<std::string>& stems) const {
        for (const std::string& p : played(index))
            for (const std::string& stem : stems)
                if (p.find("/" + stem + "_en.mp3") != std::string::npos) return true;
        return false;
    }
};

const std::vector<std::string> kMenuPrompts = {"tap_on_an_animal", "funny_animals",
                                               "lets_have_fun_with_animals"};
const std::vector<std::string> kPlayPrompts = {"drag_me",    "drag_me_down", "pull_me_up",
                                               "swipe_down", "swipe_left",   "swipe_right",
                                               "swipe_top",  "tap_center",   "tap_me"};

TEST_F(AnimalFunNavigationFlow, EachAnimalOnTheMenuOpensItsOwnPlayScreen) {
    for (const AnimalSpec& a : animals()) {
        SCOPED_TRACE(a.folder);
        launchedBefore(1);
        ASSERT_EQ(play(toMenu() + "dump\n" + tap(onMenu(a)) + "wait 0.1\ndump\nwait 1.5\ndump\n"),
                  0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 3u);
        EXPECT_EQ(count(0, "AnimalFunSelectionLayer"), 1u);
        EXPECT_EQ(count(0, "SkeletonNode"), 8u);  // the menu picture and seven animals
        EXPECT_EQ(count(1, "Spinwheel"), 1u);
        EXPECT_EQ(count(2, "AnimalFunGameLayer"), 1u);
        EXPECT_TRUE(withTexture(2, a.background + ".webp"));
        EXPECT_TRUE(logHas("playEffect " + soundOf(a, a.defaultAnimation)));
    }
}

TEST_F(AnimalFunNavigationFlow, APressThatSlidesOffTheAnimalOpensNothing) {
    launchedBefore(1);
    Point on = onMenu(elephant);
    ASSERT_EQ(play(toMenu() + drag(on, {on.x, 785}, 0.5) + "wait 1.5\ndump\n"), 0);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(count(0, "AnimalFunSelectionLayer"), 1u);
    EXPECT_EQ(count(0, "Spinwheel"), 0u);
    // Away from every animal: nothing at all.
    ASSERT_EQ(play(toMenu() + tap({800, 30}) + "wait 1.5\ndump\n"), 0);
    EXPECT_EQ(count(0, "Spinwheel"), 0u);
}

TEST_F(AnimalFunNavigationFlow, TheBackKeyWalksBackToTheTownWhereItWasLeft) {
    launchedBefore(1);
    // Where a slow drag leaves the map, so that the house can be found on it.
    ASSERT_EQ(play("wait 1\n" + drag({900, 300}, {780, 300}, 1.5) + "wait 3\ndump\n"), 0);
    long shift = mapX(0);
    ASSERT_LT(shift, -20) << "the map did not move";
    Point house{int(kAnimalFun.x + shift), kAnimalFun.y};

    std::string script = "wait 1\n" + drag({900, 300}, {780, 300}, 1.5) + "wait 3\n" + tap(house) +
                         "wait 3.5\n" + tap(onMenu(elephant)) + "wait 1.6\ndump\n" +
                         "key back\nwait 0.1\ndump\nwait 1.5\ndump\n" +
                         "key back\nwait 0.1\ndump\nwait 1.5\ndump\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(count(0, "AnimalFunGameLayer"), 1u);
    EXPECT_EQ(count(1, "Spinwheel"), 1u);
    EXPECT_TRUE(segmentHas(1, "SoundManager: stopAllEffects"));
    EXPECT_TRUE(segmentHas(1, "SoundManager: stopTrack"));
    EXPECT_EQ(count(2, "AnimalFunSelectionLayer"), 1u);
    EXPECT_EQ(count(2, "AnimalFunGameLayer"), 0u);
    EXPECT_EQ(count(3, "Spinwheel"), 1u);
    EXPECT_EQ(count(4, "HomeScene"), 1u);
    EXPECT_EQ(mapX(4), shift);
}

TEST_F(AnimalFunNavigationFlow, QuickRepeatsOpenAndLeaveOnce) {
    launchedBefore(1);
    Point on = onMenu(elephant);
    Point close = toWindow(1600 - 10 - 45, 800 - 10 - 45);
    ASSERT_EQ(play(toMenu() + tap(on) + tap(on) + "wait 0.05\n" + tap(on) + "wait 1.6\ndump\n" +
                   "key back\n" + tap(close) + "key back\nwait 0.1\ndump\nwait 1.5\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(count(0, "AnimalFunGameLayer"), 1u);
    std::vector<std::string> leaving = segment(1);
    EXPECT_EQ(std::count(leaving.begin(), leaving.end(), "SoundManager: stopTrack"), 1);
    EXPECT_EQ(count(1, "Spinwheel"), 1u);
    EXPECT_EQ(count(2, "AnimalFunSelectionLayer"), 1u);
}

TEST_F(AnimalFunNavigationFlow, TheCloseButtonsLeaveAsTheBackKeyDoes) {
    launchedBefore(1);
    Point close = toWindow(1600 - 10 - 45, 800 - 10 - 45);  // the button's centre
    ASSERT_EQ(
        play(toPlay(elephant) + tap(close) + "wait 1.6\ndump\n" + tap(close) + "wait 1.6\ndump\n"),
        0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(count(0, "AnimalFunSelectionLayer"), 1u);
    EXPECT_EQ(count(1, "HomeScene"), 1u);
    EXPECT_EQ(mapX(1), 0);
}

TEST_F(AnimalFunNavigationFlow, APromptTwoSecondsAfterOpeningAndAgainAfterTwentyFiveIdleSeconds) {
    launchedBefore(1);
    // The house is tapped at 1 s; the menu is built 1.8 s later, so its opening
    // prompt comes at 4.8 s and the idle one 25 s after it was built, at 27.8 s.
    ASSERT_EQ(play("wait 1\n" + tap(house()) + "wait 2\ndump\nwait 2\ndump\n" +
                   "wait 22\ndump\nwait 2\ndump\n"),
              0);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_FALSE(playedAny(0, kMenuPrompts));
    EXPECT_TRUE(playedAny(1, kMenuPrompts));
    EXPECT_FALSE(playedAny(2, kMenuPrompts));
    EXPECT_TRUE(playedAny(3, kMenuPrompts));

    // The animal is tapped at 4.5 s and its screen built at 4.8 s: the opening
    // prompt at 6.8 s, the idle one at 29.8 s.
    ASSERT_EQ(play(toPlay(elephant) + "wait 1.5\ndump\n" + "wait 21\ndump\nwait 2.5\ndump\n"), 0);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(playedAny(0, kPlayPrompts));
    EXPECT_FALSE(playedAny(1, kPlayPrompts));
    EXPECT_TRUE(playedAny(2, kPlayPrompts));
}

TEST_F(AnimalFunNavigationFlow, TheBackKeyBeforeTheOpeningPromptSilencesIt) {
    launchedBefore(1);
    // The screen is built 0.3 s after the tap, its prompt due 2 s later; the back
    // key comes 0.7 s before that, while the screen hands over to the menu.
    ASSERT_EQ(play(toPlay(elephant) + "key back\nwait 0.05\ndump\nwait 3\ndump\n"), 0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(playedAny(0, kPlayPrompts));
    EXPECT_FALSE(playedAny(1, kPlayPrompts)) << "spoken after the back key";
    EXPECT_EQ(firstWith("AnimalFunSelectionLayer"), 1u) << "back on the menu";
}

TEST_F(AnimalFunNavigationFlow, ABrokenSkeletonSpoilsOnlyItsOwnAnimal) {
    launchedBefore(1);
    const AnimalSpec& lion = animals()[5];
    // The lion's play skeleton damaged: its play screen opens empty and keeps working.
    BrokenAssets damaged(dir, "animations/animal_fun_screen/lion/lion.json", "{\"bones\": [");
    ASSERT_EQ(play(toPlay(lion) + "dump\n" + tap(toWindow(800, 400)) +
                       drag(toWindow(800, 400), toWindow(300, 400), 0.3) + "wait 0.5\ndump\n" +
                       "key back\nwait 1.6\n" + tap(onMenu(elephant)) + "wait 1.6\ndump\n",
                   "--no-host " + damaged.flag()),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(count(0, "AnimalFunGameLayer"), 1u);
    EXPECT_EQ(
        linesStarting("AnimalNode: skeleton animations/animal_fun_screen/lion/lion.json").size(),
        1u);
    EXPECT_TRUE(funSounds(1).empty());
    EXPECT_EQ(count(2, "AnimalFunGameLayer"), 1u);
    EXPECT_TRUE(withTexture(2, "animalfunbg_elephant.webp"));
    EXPECT_TRUE(logHas("playEffect " + soundOf(elephant, "default")));

    // The lion's menu skeleton missing: its entry is inert, the others open.
    fs::remove_all(dir / "assets");
    BrokenAssets missing(dir, "animations/animal_fun_screen/menu_screen/Lion.json", "");
    ASSERT_EQ(play(toMenu() + tap(onMenu(lion)) + "wait 1.6\ndump\n" + tap(onMenu(elephant)) +
                       "wait 1.6\ndump\n",
                   "--no-host " + missing.flag()),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(count(0, "AnimalFunSelectionLayer"), 1u);
    EXPECT_EQ(count(0, "Spinwheel"), 0u);
    EXPECT_EQ(linesStarting("AnimalFunSelectionLayer: menu animal Lion").size(), 1u);
    EXPECT_EQ(count(1, "AnimalFunGameLayer"), 1u);
}

}  // namespace
}  // namespace animalfunflow
