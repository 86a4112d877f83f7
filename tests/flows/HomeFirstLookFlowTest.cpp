// What a child and a parent meet first on the home screen, driven through the real
// program: no voice over a screen the child already opened, a goodbye popup that a
// double tap cannot pass, a demonstration that stops under the child's finger, no
// prompts over a message box, the New Game sign's text inside the sign in every
// language, the download bar's percentage, texts for the host in logical order and
// corner controls that never overlap.
#include <algorithm>

#include "FirstLookFixture.h"

namespace homeflow {
namespace {

using HomeFirstLookFlowTest = HomeFlow;

// The French and Arabic first start: the offer of the voice pack goes to the host's
// dialog, which lays the text out itself, so the Arabic comes in reading order.
TEST_F(HomeFirstLookFlowTest, TheHostsDialogGetsArabicInReadingOrder) {
    ASSERT_EQ(play("wait 0.7\n", "--language ar"), 0) << read("stderr.txt");
    EXPECT_EQ(linesStarting("Host: sharedShowDialogBox \"\" \"هل تريد تنزيل أصوات هذه اللغة؟\" "
                            "موافق لاحقًا \"\"")
                  .size(),
              1u)
        << log;
}

// The sign's rounded body (its picture is 214 x 100): the text must lie
// between its rounded ends and inside its white rim, on one or two lines.
TEST_F(HomeFirstLookFlowTest, TheNewGameSignHoldsItsTextInEveryLanguageAndWindow) {
    // Each language by its code and the value the store keeps for it.
    const std::pair<const char*, int> languages[] = {
        {"en", 0}, {"zh", 1}, {"fr", 2},  {"de", 4},  {"es", 5},  {"nl", 6},  {"ru", 7},
        {"ko", 8}, {"ja", 9}, {"pt", 11}, {"ar", 12}, {"hi", 17}, {"th", 18},
    };
    for (const char* window : {"1600x800", "1024x768"}) {
        for (const auto& [code, value] : languages) {
            SCOPED_TRACE(std::string(code) + " " + window);
            launchedBefore(1, false, value);
            ASSERT_EQ(play("wait 1\ndump\n", std::string("--no-host --window ") + window), 0)
                << read("stderr.txt");
            SignText sign = newGameSign(lines);
            ASSERT_TRUE(sign.sign.found && sign.text.found) << log;
            const Box& s = sign.sign;
            EXPECT_TRUE(sign.text.inside(s.x + s.w * 9 / 100, s.y + s.h * 9 / 100,
                                         s.x + s.w * 91 / 100, s.y + s.h * 95 / 100))
                << sign.line;
            EXPECT_GT(sign.text.h, s.h / 4) << "readable: " << sign.line;
            EXPECT_EQ(sign.line.find("text=New Game") == std::string::npos,
                      std::string(code) != "en")
                << sign.line;
        }
    }
}

// The welcome prompt waits 2 s after the start; a child who has already opened
// something by then hears no prompt over it, whatever opened it.
TEST_F(HomeFirstLookFlowTest, NoWelcomePromptOverWhatTheChildAlreadyOpened) {
    struct Case {
        const char* name;
        std::string action;
        const char* opened;  // what is on show when the prompt would have come
    };
    const Case cases[] = {
        {"the Birds house", tap(kBirds), "AnimalGroupLayer"},
        {"the Animal Fun house", tap(kAnimalFun), "TransitionFade"},
        {"the close button", tap(kCloseButton), "MoreAppsLayer"},
        {"the settings button, too short", press(kSettingsButton, 0.3), "WarningMessageBox"},
        {"the New Game sign, too short", press(kNewGame, 0.3), "WarningMessageBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchedBefore(1);
        ASSERT_EQ(play("wait 0.9\n" + c.action + "wait 1.9\ndump\nwait 1\n"), 0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(count(0, c.opened), 1u) << log;
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("AudioEngine: playEffect sound/effects/sound_pack_en/app_flow/"),
                      std::string::npos);
    }
    // Left alone, the home screen still greets the child at 2 s.
    launchedBefore(1);
    ASSERT_EQ(play("wait 2.9\ndump\n"), 0);
    EXPECT_EQ(linesStarting("AudioEngine: playEffect sound/effects/sound_pack_en/app_flow/").size(),
              1u);
}

// The first launch shows the map off (to the right end from 3 s, back from 9 s); a
// finger on the map or a house stops it where it is, so the town the child comes
// back to is the one they left.
TEST_F(HomeFirstLookFlowTest, AFingerOnTheMapOrAHouseStopsTheDemonstrationWhereItIs) {
    constexpr Point kSky{300, 760};
    // Mid-way to the right end, a tap on the sky: the map stays there.
    ASSERT_EQ(play("wait 5\n" + tap(kSky) + "dump\nwait 3\ndump\nwait 8\ndump\n"), 0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_LT(mapX(0), -100) << "the demonstration had started";
    EXPECT_GT(mapX(0), 1600 - 3200);
    EXPECT_EQ(mapX(1), mapX(0));
    EXPECT_EQ(mapX(2), mapX(0));

    // Before it starts, a tap on the Birds house: the screen opens over a map that
    // does not move, and closing it shows the town as it was.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    ASSERT_EQ(
        play("wait 2.5\n" + tap(kBirds) + "wait 3\ndump\n" + tap(kViewerClose) + "wait 5\ndump\n"),
        0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(count(0, "AnimalGroupLayer"), 1u);
    EXPECT_EQ(mapX(0), 0);
    EXPECT_EQ(count(1, "AnimalGroupLayer"), 0u);
    EXPECT_EQ(mapX(1), 0);
}

// The back-key warning left open: no idle prompt and no tap hint behind it; once
// it is closed, the idle prompts come back 20 s after that touch.
TEST_F(HomeFirstLookFlowTest, AnOpenMessageBoxCoversTheHomeScreenFromIdlePrompts) {
    launchedBefore(1);
    ASSERT_EQ(
        play("wait 3\nkey back\nwait 20.5\ndump\n" + tap(kMessageBoxClose) + "wait 20.5\ndump\n"),
        0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u);
    auto prompts = [&](size_t i) {
        size_t n = 0;
        for (const std::string& line : segment(i))
            n +=
                line.rfind("AudioEngine: playEffect sound/effects/sound_pack_en/app_flow/", 0) == 0;
        return n;
    };
    auto hands = [&](size_t i) {
        size_t n = 0;
        for (const DumpNode& node : dumps[i])
            n += node.texture.find("home_screen/tap_animation/") != std::string::npos;
        return n;
    };
    EXPECT_EQ(count(0, "WarningMessageBox"), 1u);
    EXPECT_EQ(prompts(0), 1u) << "only the welcome prompt";
    EXPECT_EQ(hands(0), 0u);
    EXPECT_EQ(count(1, "WarningMessageBox"), 0u);
    EXPECT_EQ(prompts(1), 1u);
    EXPECT_EQ(hands(1), 1u);
}

// The corner controls (close, settings, the New Game sign, the sparrow on either
// side) in windows from 4:3 to very wide: none overlaps another, and a tap on the
// sparrow jumps the map rather than pressing the sign. Narrower windows are refused.
TEST_F(HomeFirstLookFlowTest, TheCornerControlsNeverOverlapAndNarrowerWindowsAreRefused) {
    for (const char* window :
         {"1024x768", "800x600", "480x360", "1280x720", "1600x800", "2000x800"}) {
        SCOPED_TRACE(window);
        launchedBefore(1);
        ASSERT_EQ(play("wait 1\ndump\n", std::string("--no-host --window ") + window), 0)
            << read("stderr.txt");
        auto sparrow = withTexture(0, "sparrow");
        ASSERT_TRUE(sparrow);
        Point onSparrow{int(sparrow->centreX()), int(sparrow->centreY())};
        // The window's origin is at the bottom left, as the script's.
        ASSERT_EQ(play("wait 1\ndump\n" + tap(onSparrow) + "wait 0.5\ndump\n",
                       std::string("--no-host --window ") + window),
                  0);
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_NE(mapX(1), mapX(0)) << "the sparrow's tap moved the map";
        EXPECT_EQ(count(1, "WarningMessageBox"), 0u) << "the sign took the sparrow's tap";
        for (size_t d = 0; d < 2; ++d) {
            std::vector<DumpNode> controls = nodes(d, "IconButton");
            for (const DumpNode& sign : nodes(d, "NewGameButton")) controls.push_back(sign);
            if (auto bird = withTexture(d, "sparrow")) controls.push_back(*bird);
            ASSERT_EQ(controls.size(), 4u);
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const DumpNode &a = controls[i], &b = controls[j];
                    bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                                 b.y + b.h <= a.y;
                    EXPECT_TRUE(apart) << a.type << " " << a.texture << " and " << b.type << " "
                                       << b.texture << " in dump " << d;
                }
        }
    }
    for (const char* narrow : {"300x800", "1000x768", "400x300"}) {
        EXPECT_NE(play("wait 1\ndump\n", std::string("--no-host --window ") + narrow), 0) << narrow;
        EXPECT_NE(read("stderr.txt").find("too small or too narrow"), std::string::npos)
            << read("stderr.txt");
        EXPECT_TRUE(dumps.empty());
    }
}

// A double tap on the close button: the goodbye popup's own close button sits where
// the first tap was, but it takes no touch while the popup opens, so the game goes on
// until a tap after a pause once the popup is fully there.
TEST_F(HomeFirstLookFlowTest, ADoubleTapOnTheCloseButtonDoesNotEndTheGame) {
    for (const char* gap : {"0", "0.1", "0.2", "0.35"}) {
        SCOPED_TRACE(std::string("second tap after ") + gap + " s");
        launchedBefore(1);
        ASSERT_EQ(play("wait 1\n" + tap(kCloseButton) + "wait " + gap + "\n" + tap(kCloseButton) +
                       "wait 1.2\ndump\n" + tap(kCloseButton) + "wait 1\ndump\n"),
                  0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 1u) << "the game ended before the first dump, or not at all";
        EXPECT_EQ(count(0, "MoreAppsLayer"), 1u);
    }
    // A finger put down before a house screen was there and lifted on its close
    // button once it has opened closes nothing.
    launchedBefore(1);
    ASSERT_EQ(play("wait 3\n" + tap(kBirds) + "wait 0.5\n" + press(kCloseButton, 1.6) +
                   "wait 0.2\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(count(0, "AnimalGroupLayer"), 1u);
    EXPECT_EQ(count(0, "MoreAppsLayer"), 0u);
}

}  // namespace
}  // namespace homeflow
