// Runs the real program headless with automation scripts and checks what a
// person would see: the splash, then the home screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FlowHost.h"

namespace fs = std::filesystem;

namespace {

// Each test has its own directory, which holds the script, the data, the log and the error output
// of its runs. A test calls play() and then reads the results back with read().
class StartupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("moxalo-flow-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, and its files could be found here if
        // the process id comes round again.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs moxalo with `script`; returns its exit status.
    int play(const std::string& script, const std::string& extra = "") {
        // The temporary stream closes at the end of this statement, so the script is wholly on
        // disk before the program starts.
        std::ofstream(dir / "script.txt") << script;
        // The data directory and the log keep their paths for all runs of a test. Data of one run
        // is there for the next unless the test removes it, and a log that is needed later must be
        // read before the next play().
        std::string command =
            flowhost::program() + " " + (windowed ? "" : "--headless ") + "--seed 1 --data-dir " +
            (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --log " +
            (dir / "log.txt").string() + " " + extra + " 2>" + (dir / "stderr.txt").string();
        // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as
        // 512 and has to be unpacked. Anything but a normal exit becomes -1.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) {
        // Binary, so that screenshots compare byte for byte. A file that does not exist reads as
        // an empty string, in which every search for a text ends in npos.
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
    // Leaves out --headless when true; to be set before play().
    bool windowed = false;
};

TEST_F(StartupFlowTest, SplashThenHomeWithDistinctScreenshots) {
    std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    // The two moments, 0.4 s and 0.6 s, lie on either side of the change from splash to home.
    ASSERT_EQ(
        play("wait 0.4\nscreenshot " + a + "\ndump\nwait 0.2\nscreenshot " + b + "\ndump\nquit\n"),
        0)
        << read("stderr.txt");
    std::string log = read("log.txt");
    EXPECT_NE(log.find("main: moxalo_app_init"), std::string::npos);
    size_t splash = log.find("Dump:   SplashScene");
    // The spaces show the depth in the tree: two more than SplashScene, so a child of the scene.
    // The search starts at the splash.
    size_t sprite = log.find("Dump:     Sprite box=", splash);
    size_t home = log.find("Dump:   HomeScene");
    ASSERT_NE(splash, std::string::npos) << log;
    ASSERT_NE(sprite, std::string::npos) << log;
    ASSERT_NE(home, std::string::npos) << log;
    // A sprite found after HomeScene would belong to the home screen, and the splash would have
    // been empty.
    EXPECT_LT(sprite, home);
    ASSERT_TRUE(fs::exists(a));
    ASSERT_TRUE(fs::exists(b));
    EXPECT_NE(read("a.png"), read("b.png"));
}

// The box of the first sprite in a dump: x, y, w, h.
std::array<long, 4> firstSpriteBox(const std::string& log) {
    // Stays at -1 when the dump has no sprite, which the test below catches by asking for a width
    // above 0.
    std::array<long, 4> box{-1, -1, -1, -1};
    size_t at = log.find("Sprite box=");
    if (at != std::string::npos)
        sscanf(log.c_str() + at, "Sprite box=%ld,%ld,%ld,%ld", &box[0], &box[1], &box[2], &box[3]);
    return box;
}

TEST_F(StartupFlowTest, TheWindowSizeSetsTheGuiScaleOfTheSplash) {
    // The size at 1600x800 is the measure for the second run, so the test need not know how large
    // the splash image is.
    ASSERT_EQ(play("wait 0.1\ndump\n", "--window 1600x800"), 0) << read("stderr.txt");
    auto reference = firstSpriteBox(read("log.txt"));
    ASSERT_GT(reference[2], 0) << read("log.txt");
    ASSERT_EQ(play("wait 0.1\ndump\n", "--window 2400x1200"), 0) << read("stderr.txt");
    auto scaled = firstSpriteBox(read("log.txt"));
    // Scaled by 1.5 and still centred in the larger window.
    EXPECT_NEAR(scaled[2], reference[2] * 1.5, 1);
    EXPECT_NEAR(scaled[3], reference[3] * 1.5, 1);
    // The middle of the sprite, its left edge plus half its width, must be at half of 2400, and
    // below at half of 1200.
    EXPECT_NEAR(scaled[0] + scaled[2] / 2.0, 1200, 1);
    EXPECT_NEAR(scaled[1] + scaled[3] / 2.0, 600, 1);
}

TEST_F(StartupFlowTest, HostEventsReachTheGameThroughTheBridge) {
    // The two pushes differ in key and address, so the log tells which of them was opened.
    ASSERT_EQ(play("wait 0.1\nhost push new_game_url https://example.org/x\nhost push other_key "
                   "https://example.org/y\n"
                   "host interstitial-show\nwait 0.2\nhost interstitial-dismiss\nwait 0.1\n"),
              0)
        << read("stderr.txt");
    std::string log = read("log.txt");
    EXPECT_NE(log.find("sharedOpenUrl https://example.org/x"), std::string::npos) << log;
    EXPECT_EQ(log.find("sharedOpenUrl https://example.org/y"), std::string::npos) << log;
    size_t presented = log.find("AppDelegate: onWillPresentInterstitial");
    size_t paused = log.find("AudioEngine: pauseAllEffects");
    size_t dismissed = log.find("AppDelegate: onDidDismissInterstitial");
    ASSERT_NE(presented, std::string::npos) << log;
    // The order is the point: shown, sounds paused, dismissed. A missing pause line gives npos,
    // the largest size_t, and fails the next comparison.
    EXPECT_LT(presented, paused);
    EXPECT_LT(paused, dismissed);
    // Searched from the dismissal on, so a resume logged earlier does not count.
    EXPECT_NE(log.find("AudioEngine: resumeAllEffects", dismissed), std::string::npos) << log;
}

// The VM starts while the first frames run. A headless run waits for it before its
// second frame, so however slowly it comes up (here it traces all it does to a file)
// every host line lands at the same place among the game's, even with frames paced
// in real time, where a quick VM is up a few frames before a slow one.
TEST_F(StartupFlowTest, TheHostAnswersAtTheSameFrameHoweverSlowlyItStarts) {
    if (flowhost::javaHost()) GTEST_SKIP() << "the launcher's VM is up before the library loads";
    const std::string script =
        "wait 0.15\ndump\nhost push new_game_url https://example.org/x\n"
        "host interstitial-show\nwait 0.2\nhost interstitial-dismiss\nwait 0.7\ndump\nquit\n";
    ASSERT_EQ(play(script, "--realtime"), 0) << read("stderr.txt");
    std::string quick = read("log.txt");
    // The second run has to start as fresh as the first, or what the first one stored could change
    // the log.
    fs::remove_all(dir / "data");
    // The Java VM reads this variable when it is created, and the program inherits it through
    // std::system. Tracing everything to a file is what slows the start.
    setenv("JAVA_TOOL_OPTIONS", ("-Xlog:all=trace:file=" + (dir / "vm.log").string()).c_str(), 1);
    int status = play(script, "--realtime");
    // Before the assertion, because a failed ASSERT leaves the test at once and the variable would
    // slow the VMs of later tests.
    unsetenv("JAVA_TOOL_OPTIONS");
    ASSERT_EQ(status, 0) << read("stderr.txt");
    // Without these two checks, a pair of runs in which no host ever answered would also give
    // equal logs.
    EXPECT_NE(quick.find("Host: sharedInitFlurry"), std::string::npos) << quick;
    EXPECT_NE(quick.find("Host: receivePush new_game_url"), std::string::npos) << quick;
    EXPECT_EQ(read("log.txt"), quick);
}

TEST_F(StartupFlowTest, WithoutAHostEveryHostCallIsQuiet) {
    ASSERT_EQ(
        play("wait 0.1\nhost push new_game_url https://example.org/x\nwait 0.1\n", "--no-host"), 0)
        << read("stderr.txt");
    std::string log = read("log.txt");
    EXPECT_NE(log.find("no host is present"), std::string::npos) << log;
    EXPECT_EQ(log.find("sharedOpenUrl"), std::string::npos) << log;
}

TEST_F(StartupFlowTest, ABadScriptStopsBeforeAnythingRuns) {
    // The second line has one number where tap needs two. The first line is valid, so the missing
    // "main:" below shows that the script is checked as a whole before the game starts.
    EXPECT_EQ(play("wait 0.1\ntap 1\n"), 2);
    std::string error = read("stderr.txt");
    EXPECT_NE(error.find("script.txt:2: tap takes 2 number(s)"), std::string::npos) << error;
    EXPECT_EQ(read("log.txt").find("main:"), std::string::npos) << "the game never started";
}

TEST_F(StartupFlowTest, TheWindowShowsTheSameHandOver) {
#ifndef MOXALO_TESTS_NEED_DISPLAY
    // GTEST_SKIP returns from the test, so without the build option nothing below it runs.
    GTEST_SKIP()
        << "needs a display: configure with -DMOXALO_TESTS_NEED_DISPLAY=ON and run under one";
#endif
    if (flowhost::javaHost()) GTEST_SKIP() << "the launcher has no window";
    windowed = true;
    ASSERT_EQ(play("wait 0.4\ndump\nwait 0.2\ndump\nquit\n"), 0) << read("stderr.txt");
    std::string log = read("log.txt");
    EXPECT_LT(log.find("SplashScene"), log.find("HomeScene")) << log;
}

}  // namespace
