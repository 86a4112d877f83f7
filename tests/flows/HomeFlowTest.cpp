// The home screen as a child meets it, driven through the real program: the town
// after the splash, houses that speak and open, the map under a finger, the
// sparrow, the settings and New Game presses, the back key and the idle prompts.
#include <algorithm>

#include "HomeFlowFixture.h"

namespace homeflow {
namespace {

using HomeFlowTest = HomeFlow;

bool anyContains(const std::vector<std::string>& paths, const std::string& part) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return p.find(part) != p.npos; });
}
size_t countContaining(const std::vector<std::string>& paths, const std::string& part) {
    return size_t(std::count_if(paths.begin(), paths.end(),
                                [&](const std::string& p) { return p.find(part) != p.npos; }));
}
constexpr const char* kAppFlow = "sound/effects/sound_pack_en/app_flow/";
constexpr const char* kBirdsName = "sound/effects/sound_pack_en/animals/group_names/birds_en.mp3";
constexpr const char* kAnimalsName =
    "sound/effects/sound_pack_en/animals/group_names/animals_en.mp3";
constexpr const char* kMusic = "AudioEngine: playMusic sound/track/bg_music.mp3 loop";
constexpr long kRightEnd = 1600 - 3200;  // the map's x at its right end in a 1600-wide window

TEST_F(HomeFlowTest, TheSplashGivesWayToTheTownAtItsLeftEndAndTheWelcomeComesTwoSecondsLater) {
    // A first launch: the map then shows itself off, to the right end and back.
    ASSERT_EQ(
        play("wait 0.4\ndump\nwait 0.3\ndump\nwait 1.7\ndump\nwait 0.2\ndump\nwait 6.4\ndump\n"
             "wait 6.2\ndump\n"),
        0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 6u) << log;
    EXPECT_EQ(count(0, "SplashScene"), 1u);
    EXPECT_EQ(count(1, "HomeScene"), 1u);
    EXPECT_EQ(mapX(1), 0);
    EXPECT_EQ(count(1, "HouseButton"), 12u);

    // The corners: close top right, settings beside it, New Game at the bottom centre,
    // the sparrow in the bottom-right corner.
    auto buttons = nodes(1, "IconButton");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].x + buttons[0].w, 1590);
    EXPECT_EQ(buttons[0].y + buttons[0].h, 790);
    EXPECT_EQ(buttons[1].x + buttons[1].w, buttons[0].x - 30);
    auto newGame = nodes(1, "NewGameButton");
    ASSERT_EQ(newGame.size(), 1u);
    EXPECT_NEAR(newGame[0].centreX(), 800, 1);
    EXPECT_EQ(newGame[0].y, 0);
    ASSERT_TRUE(withText(1, "New Game"));
    auto sparrow = withTexture(1, "sparrow");
    ASSERT_TRUE(sparrow);
    EXPECT_EQ(sparrow->x + sparrow->w, 1590);
    EXPECT_EQ(sparrow->y, 10);

    // The welcome prompt: nothing spoken 1.9 s after the home screen came, one prompt by 2.1 s.
    EXPECT_FALSE(anyContains(played(2), kAppFlow));
    EXPECT_EQ(countContaining(played(3), kAppFlow), 1u);
    EXPECT_TRUE(logHas(kMusic));

    // The demonstration of a first launch: the right end at 9 s, the left end again by 15 s.
    EXPECT_NEAR(mapX(4), kRightEnd, 2);
    EXPECT_EQ(mapX(5), 0);
}

TEST_F(HomeFlowTest, LaterLaunchesSkipTheDemonstration) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 9.2\ndump\n"), 0) << read("stderr.txt");
    EXPECT_EQ(mapX(0), 0);
}

TEST_F(HomeFlowTest, TheBirdsHouseSpeaksItsGroupAndOpensItsScreenWhileNoOtherHouseReacts) {
    launchedBefore(1);
    // After the welcome prompt, so that only the house speaks.
    ASSERT_EQ(play("wait 3\n" + tap(kBirds) + "wait 1.4\n" + tap(kAnimals) + tap(kBirds) +
                   "dump\nwait 0.15\ndump\nwait 0.4\n" + tap(kViewerClose) + "wait 0.5\ndump\n" +
                   tap(kAnimals) + "wait 1.6\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 4u) << log;
    // 1.4 s after the tap: the name was spoken once, nothing else; the screen is not open yet.
    std::vector<std::string> spoken = played(0);
    EXPECT_EQ(countContaining(spoken, kBirdsName), 1u);
    EXPECT_FALSE(anyContains(spoken, kAnimalsName));
    EXPECT_EQ(count(0, "AnimalGroupLayer"), 0u);
    EXPECT_EQ(count(0, "ModalLayer"), 1u) << "the touch shield while the name is spoken";
    EXPECT_TRUE(segmentHas(0, "SoundManager: stopTrack"));

    // At 1.5 s the Birds screen, and only it.
    EXPECT_EQ(count(1, "AnimalGroupLayer"), 1u);
    EXPECT_TRUE(withText(1, "Parrot")) << "the first bird";
    EXPECT_EQ(count(1, "ModalLayer"), 0u);
    EXPECT_FALSE(anyContains(played(1), kBirdsName));

    // Closed, the music is back and the houses answer again.
    EXPECT_EQ(count(2, "AnimalGroupLayer"), 0u);
    EXPECT_TRUE(segmentHas(2, kMusic));
    EXPECT_EQ(countContaining(played(3), kAnimalsName), 1u);
    EXPECT_TRUE(withText(3, "Elephant")) << "the first animal of the catalogue's group";
}

TEST_F(HomeFlowTest, AfterALongStayInAHouseTheHomeIdlePromptWaitsItsFullTwentySeconds) {
    launchedBefore(1);
    // Forty seconds in the Birds screen (its slide show keeps it busy), then home
    // by the back key, which is no touch of the screen.
    ASSERT_EQ(play("wait 3\n" + tap(kBirds) + "wait 40\ndump\nkey back\n" +
                   "wait 2\ndump\nwait 17.5\ndump\nwait 1\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(count(0, "AnimalGroupLayer"), 1u);
    EXPECT_EQ(count(1, "AnimalGroupLayer"), 0u);
    EXPECT_FALSE(anyContains(played(1), kAppFlow)) << "the prompt came at once";
    EXPECT_FALSE(anyContains(played(2), kAppFlow)) << "19.5 s after coming home";
    EXPECT_EQ(countContaining(played(3), kAppFlow), 1u) << "20 s after coming home";
}

TEST_F(HomeFlowTest, AFingerThatDragsTheMapFromAHouseOpensNothingAndAShortOneStillTaps) {
    struct Case {
        const char* window;
        Point from;
        int travel;  // window pixels to the left
        bool opens;
    };
    // 25 design points: 25 pixels at 1600 x 800, 37.5 at 2400 x 1200.
    const Case cases[] = {
        {"1600x800", kBirds, 300, false},
        {"1600x800", kBirds, 20, true},
        {"2400x1200", {1286, 674}, 45, false},
        {"2400x1200", {1286, 674}, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " travel " + std::to_string(c.travel));
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        launchedBefore(1);
        std::string drag = "drag " + std::to_string(c.from.x) + " " + std::to_string(c.from.y) +
                           " " + std::to_string(c.from.x - c.travel) + " " +
                           std::to_string(c.from.y) + " 0.3\n";
        ASSERT_EQ(play("wait 1\n" + drag + "wait 2\ndump\n",
                       "--no-host --window " + std::string(c.window)),
                  0)
            << read("stderr.txt");
        EXPECT_LT(mapX(0), 0) << "the map moved under the finger";
        EXPECT_EQ(count(0, "AnimalGroupLayer"), c.opens ? 1u : 0u);
        EXPECT_EQ(anyContains(played(0), kBirdsName), c.opens);
        // Every house is back at its normal size.
        long animalFunWidth = std::string(c.window) == "1600x800" ? 336 : 504;
        for (const DumpNode& house : nodes(0, "HouseButton")) EXPECT_LE(house.w, animalFunWidth);
    }
}

TEST_F(HomeFlowTest, TheSparrowJumpsTheMapToTheEndItFacesAndSitsOnThatSide) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 1\n" + tap(kSparrowRight) + "wait 0.5\ndump\n" + tap(kSparrowLeft) +
                   "wait 0.5\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    auto sparrowOf = [&](size_t i) { return withTexture(i, "sparrow").value_or(DumpNode{}); };
    EXPECT_EQ(mapX(0), kRightEnd);
    EXPECT_EQ(sparrowOf(0).x, 10);
    EXPECT_EQ(mapX(1), 0);
    EXPECT_EQ(sparrowOf(1).x + sparrowOf(1).w, 1590);
}

TEST_F(HomeFlowTest, SettingsOpenOnlyAfterThreeSecondsAndTheHomeScreenComesBackWhereItWas) {
    // French without its pack: the first entry offers the pack; coming back does not.
    ASSERT_EQ(play("wait 1\n" + tap(kSparrowRight) + "wait 0.5\n" + press(kSettingsButton, 2.9) +
                       "wait 0.3\ndump\n" + tap(kMessageBoxClose) + "wait 0.5\n" +
                       press(kSettingsButton, 3.0) + "wait 0.7\ndump\n" + tap(kSettingsHome) +
                       "wait 0.1\ndump\nwait 0.6\ndump\n",
                   "--language fr"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 4u) << log;
    EXPECT_EQ(count(0, "WarningMessageBox"), 1u);
    EXPECT_TRUE(withText(0, "Maintiens appuyé 3 secondes pour ouvrir"));
    EXPECT_EQ(count(0, "SettingsScene"), 0u);

    EXPECT_EQ(count(1, "SettingsScene"), 1u);
    EXPECT_EQ(count(1, "HomeScene"), 0u);
    EXPECT_TRUE(segmentHas(1, "SoundManager: stopTrack"));

    // Back home: the welcome prompt at once, no second offer, the map where it was.
    EXPECT_EQ(countContaining(played(2), "fr/sound_pack_fr/app_flow/"), 1u);
    EXPECT_EQ(linesStarting("Host: sharedShowDialogBox").size(), 1u);
    EXPECT_EQ(count(3, "HomeScene"), 1u);
    EXPECT_EQ(mapX(3), kRightEnd);
    EXPECT_EQ(withTexture(3, "sparrow").value_or(DumpNode{}).x, 10)
        << "the sparrow faces the left end";
}

TEST_F(HomeFlowTest, TheNewGameSignOpensItsLinkOnlyAfterThreeSeconds) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 1\n" + press(kNewGame, 2.9) + "wait 0.3\ndump\n" + tap(kMessageBoxClose) +
                       "wait 0.5\n" + press(kNewGame, 3.0) + "wait 0.3\ndump\n",
                   ""),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(count(0, "WarningMessageBox"), 1u);
    EXPECT_TRUE(withText(0, "Long press and hold for 3 seconds to open"));
    for (const std::string& line : segment(0))
        EXPECT_EQ(line.find("Host: sharedOpenUrl"), std::string::npos)
            << "opened by the short press";
    EXPECT_EQ(count(1, "WarningMessageBox"), 0u);
    EXPECT_EQ(linesStarting("Host: sharedOpenUrl https://moxalo.example/new-game").size(), 1u)
        << log;
}

TEST_F(HomeFlowTest, TheBackKeyWarnsOnceAtATimeAndNeverLeaves) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 1\nkey back\nkey back\nwait 0.3\ndump\n" + tap(kMessageBoxClose) +
                   "wait 0.5\ndump\nkey back\nwait 0.3\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(count(0, "WarningMessageBox"), 1u);
    EXPECT_TRUE(withText(0, "Back button is disabled. Please use Home button or Cancel button"));
    EXPECT_EQ(count(1, "WarningMessageBox"), 0u);
    EXPECT_EQ(count(2, "WarningMessageBox"), 1u);
    EXPECT_EQ(count(2, "HomeScene"), 1u);
}

TEST_F(HomeFlowTest, TheFavoritesHouseWithoutFavoritesOnlyWarnsAndTheHousesStillWork) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 1\n" + tap(kFavorites) + "wait 0.3\ndump\n" + tap(kMessageBoxClose) +
                   "wait 0.5\n" + tap(kBirds) + "wait 1.6\ndump\n"),
              0)
        << read("stderr.txt");
    EXPECT_TRUE(withText(0, "You have no favorite animals."));
    EXPECT_EQ(count(0, "FavoritesLayer"), 0u);
    EXPECT_TRUE(segmentHas(0, kMusic));
    EXPECT_EQ(count(1, "AnimalGroupLayer"), 1u);
}

TEST_F(HomeFlowTest, TheAnimalFunHouseHandsOverToItsSceneAndItsCloseComesHome) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 1\n" + tap(kAnimalFun) + "wait 1.6\ndump\nwait 1\ndump\n" +
                   tap(kCloseButton) + "wait 0.1\ndump\nwait 1.2\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(anyContains(played(0), "puzzle_house/animal_fun/animal_fun_en.mp3"));
    EXPECT_EQ(count(0, "Spinwheel"), 1u);
    EXPECT_EQ(count(1, "AnimalFunSelectionLayer"), 1u);
    EXPECT_EQ(count(2, "Spinwheel"), 1u);
    EXPECT_EQ(count(3, "HomeScene"), 1u);
    EXPECT_EQ(mapX(3), 0);
}

TEST_F(HomeFlowTest, TwentySecondsWithoutATouchBringAPromptAndATapHintOnAWhollyVisibleHouse) {
    launchedBefore(1);
    ASSERT_EQ(play("wait 20.4\ndump\nwait 0.3\ndump\nwait 2\ndump\n"), 0) << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u);
    auto hands = [&](size_t i) {
        std::vector<DumpNode> found;
        for (const DumpNode& n : dumps[i])
            if (n.texture.find("home_screen/tap_animation/") != n.texture.npos) found.push_back(n);
        return found;
    };
    EXPECT_TRUE(hands(0).empty());
    ASSERT_EQ(hands(1).size(), 1u);
    EXPECT_EQ(countContaining(played(1), kAppFlow), 1u);
    EXPECT_TRUE(segmentHas(1, "SoundManager: stopAllEffects"));
    // The hand sits on a house that is wholly inside the window.
    DumpNode hand = hands(1)[0];
    bool onVisibleHouse = false;
    for (const DumpNode& house : nodes(1, "HouseButton"))
        if (house.x > 0 && house.x + house.w < 1600 && hand.centreX() >= house.x &&
            hand.centreX() <= house.x + house.w && hand.centreY() >= house.y &&
            hand.centreY() <= house.y + house.h)
            onVisibleHouse = true;
    EXPECT_TRUE(onVisibleHouse);
    EXPECT_TRUE(hands(2).empty()) << "the hand plays once and goes";
}

}  // namespace
}  // namespace homeflow
