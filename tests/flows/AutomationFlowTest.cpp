// The automation of moxalo itself, through the real program: scripts from
// standard input and pipes, `until` with its real-time wait and its timeout, the
// dump's pictures and skeletons, the frame figures, and the monkey child.
#include <chrono>
#include <map>
#include <regex>

#include "HomeFlowFixture.h"

namespace homeflow {
namespace {

class AutomationFlowTest : public HomeFlow {
protected:
    // Runs `shell` (bash, for process substitution) with $MOXALO set to the program
    // and its usual flags; returns the exit status and reads the log.
    int shell(const std::string& line) {
        std::string moxalo = std::string(MOXALO_TEST_BIN_DIR) +
                             "/bin/moxalo --headless --seed 1 --no-host --data-dir " +
                             (dir / "data").string() + " --log " + (dir / "log.txt").string();
        std::ofstream(dir / "run.sh") << "MOXALO='" << moxalo << "'\n"
                                      << line << " 2>" << (dir / "stderr.txt").string() << "\n";
        fs::remove(dir / "log.txt");
        int status = std::system(("bash " + (dir / "run.sh").string()).c_str());
        log = read("log.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The raw dump lines of the first dump that name `part`.
    std::vector<std::string> dumpLines(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind("Dump: ", 0) == 0 && line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
    static std::map<std::string, double> statsOf(const std::string& line) {
        std::map<std::string, double> values;
        std::istringstream words(line.substr(line.find(':') + 1));
        for (std::string word; words >> word;)
            if (size_t eq = word.find('='); eq != std::string::npos)
                values[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
        return values;
    }
};

TEST_F(AutomationFlowTest, ScriptsComeFromStandardInputPipesAndProcessSubstitution) {
    EXPECT_EQ(shell("printf 'wait 1\\nquit\\n' | $MOXALO --script -"), 0) << read("stderr.txt");
    EXPECT_NE(log.find("main: moxalo_app_init"), std::string::npos);
    EXPECT_EQ(shell("$MOXALO --script <(printf 'wait 1\\ndump\\n')"), 0) << read("stderr.txt");
    EXPECT_NE(log.find("Dump:   HomeScene"), std::string::npos) << log;

    // The whole script is still checked first: a bad last line stops it before the game starts.
    EXPECT_EQ(shell("printf 'wait 1\\ndump\\nwait x\\n' | $MOXALO --script -"), 2);
    EXPECT_NE(read("stderr.txt").find("moxalo: <stdin>:3: 'x' is not a number"), std::string::npos)
        << read("stderr.txt");
    EXPECT_EQ(log.find("main: moxalo_app_init"), std::string::npos) << log;
    EXPECT_EQ(shell("$MOXALO --script " + (dir / "nothing.txt").string()), 2);
    EXPECT_NE(read("stderr.txt").find("cannot read the script"), std::string::npos);
}

TEST_F(AutomationFlowTest, ScriptsThatCannotBeReadWholeStopWithStatusTwoAndSayWhy) {
    const std::string longPattern(100'000, 'a');
    std::ofstream(dir / "long.txt") << "until log " << longPattern << " 5\n";
    struct Case {
        const char* name;
        std::string line;
        const char* message;
    } cases[] = {
        {"a NUL byte", "printf 'wait 1\\n\\0quit\\n' | $MOXALO --script -",
         "moxalo: <stdin>:2: a NUL byte (at byte 7); a script is text"},
        {"a read error", "$MOXALO --script /proc/self/mem",
         "moxalo: cannot read the script /proc/self/mem: Input/output error"},
        {"a folder", "$MOXALO --script " + dir.string(), "cannot read the script"},
        {"a pattern too long to compile", "$MOXALO --script " + (dir / "long.txt").string(),
         "long.txt:1: a log pattern may be at most 1000 characters, not 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell(c.line), 2);
        EXPECT_NE(read("stderr.txt").find(c.message), std::string::npos) << read("stderr.txt");
        EXPECT_EQ(log.find("main: moxalo_app_init"), std::string::npos) << log;
    }
}

TEST_F(AutomationFlowTest, UntilWaitsInRealTimeAndATimeoutFailsWithItsLine) {
    // The splash lasts 0.5 s of play; waiting for the home screen paces the frames.
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(
        play(
            "until node HomeScene 10\ndump\nuntil log \"^AudioEngine: playEffect .*app_flow/\" 10\n"
            "until gone SplashScene 1\n"),
        0)
        << read("stderr.txt");
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.45) << "the wait ran faster than real time";
    EXPECT_EQ(count(0, "HomeScene"), 1u);
    EXPECT_EQ(linesStarting("Host: until node \"HomeScene\" after ").size(), 1u) << log;
    EXPECT_EQ(
        linesStarting("Host: until log \"^AudioEngine: playEffect .*app_flow/\" after ").size(), 1u)
        << log;
    EXPECT_EQ(linesStarting("Host: until gone \"SplashScene\" at once").size(), 1u) << log;

    // --realtime paces every frame: the splash and half a second of home take a second.
    start = std::chrono::steady_clock::now();
    ASSERT_EQ(play("wait 1\n", "--no-host --realtime"), 0) << read("stderr.txt");
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              0.95);

    ASSERT_EQ(play("wait 0.7\n\nuntil log \"no such line\" 0.5\ndump\n"), 3);
    EXPECT_NE(read("stderr.txt")
                  .find("script.txt:3: until log \"no such line\" did not happen within 0.5 s"),
              std::string::npos)
        << read("stderr.txt");
    EXPECT_TRUE(dumps.empty()) << "the script stopped at the timeout";
    ASSERT_EQ(play("wait 0.7\nuntil gone HomeScene 0.3\n"), 3);
    EXPECT_NE(read("stderr.txt").find("script.txt:2: until gone \"HomeScene\""), std::string::npos);
    // The goodbye popup's close, tapped after a pause, ends the game while the
    // script still waits.
    ASSERT_EQ(play("wait 0.7\n" + tap(kCloseButton) + "wait 1.2\n" + tap(kCloseButton) +
                   "until node Nothing 5\n"),
              3);
    EXPECT_NE(read("stderr.txt").find("script.txt:5: the game ended during until node \"Nothing\""),
              std::string::npos)
        << read("stderr.txt");
}

TEST_F(AutomationFlowTest, TheDumpNamesButtonPicturesAndPlacesSkeletonsInWindowPixels) {
    ASSERT_EQ(play("wait 1\ndump\n"), 0) << read("stderr.txt");
    auto settings = withTexture(0, "setting_normal.png");
    auto close = withTexture(0, "close_normal.png");
    ASSERT_TRUE(settings && close) << log;
    EXPECT_EQ(settings->type, "IconButton") << "the button itself names its picture";
    EXPECT_EQ(close->type, "IconButton");
    EXPECT_LT(settings->x, close->x);
    auto slices = nodes(0, "Scale9Sprite");
    EXPECT_TRUE(std::any_of(slices.begin(), slices.end(), [](const DumpNode& n) {
        return n.texture.find("close_pressed.png") != std::string::npos;
    }));

    // The tree house and its skeletons: real boxes where the house is (the pose
    // moves a few pixels around the one the house was measured in).
    const std::regex skeleton(
        R"(^Dump: +SkeletonNode box=(-?\d+),(-?\d+),(\d+),(\d+) .* skeleton=(\S+animal_fun_house/\S+\.json) animation=(\S+))");
    std::vector<std::string> skeletons = dumpLines("SkeletonNode");
    ASSERT_EQ(skeletons.size(), 3u) << log;
    auto houses = nodes(0, "HouseButton");
    auto tree =
        std::find_if(houses.begin(), houses.end(), [](const DumpNode& n) { return n.w > 300; });
    ASSERT_NE(tree, houses.end());
    for (const std::string& line : skeletons) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, skeleton)) << line;
        long x = std::stol(m[1]), y = std::stol(m[2]), w = std::stol(m[3]), h = std::stol(m[4]);
        EXPECT_GT(w, 10) << line;
        EXPECT_GT(h, 10) << line;
        const long slack = 8;
        EXPECT_GE(x, tree->x - slack) << line;
        EXPECT_GE(y, tree->y - slack) << line;
        EXPECT_LE(x + w, tree->x + tree->w + slack) << line;
        EXPECT_LE(y + h, tree->y + tree->h + slack) << line;
    }
}

TEST_F(AutomationFlowTest, StatsCountTheFramesSinceTheLastReport) {
    ASSERT_EQ(play("wait 1\nstats\nwait 0.5\nstats\n", "--no-host --stats-every 0.25"), 0)
        << read("stderr.txt");
    std::vector<std::string> stats = linesStarting("Stats: frames=");
    // Every 15 frames, and the two asked for (which start the count again).
    ASSERT_EQ(stats.size(), 4u + 1u + 2u + 1u) << log;
    std::map<std::string, double> first = statsOf(stats[0]);
    for (const char* key : {"frames", "update_ms_max", "draw_ms_max", "frame_ms_p99",
                            "frame_ms_max", "over_16.7ms", "over_700ms"})
        EXPECT_EQ(first.count(key), 1u) << key << " in " << stats[0];
    EXPECT_EQ(first["frames"], 15);
    EXPECT_EQ(statsOf(stats[4])["frames"], 0) << "asked for right after a periodic report";
    // The first frames build the home screen: that frame is counted like any other.
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, statsOf(stats[i])["frame_ms_max"]);
    EXPECT_GT(worst, 0);
    EXPECT_GE(statsOf(stats[0])["frame_ms_max"], statsOf(stats[0])["frame_ms_p99"]);
}

TEST_F(AutomationFlowTest, TheMonkeyPlaysTwoMinutesAndReplaysTheSameWithTheSameSeed) {
    launchedBefore(3);  // the exit path shows a review request, which ends the game if closed
    const std::string script = "wait 1\nmonkey 120\nstats\ndump\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    std::vector<std::string> gestures = linesStarting("Monkey: ");
    ASSERT_GT(gestures.size(), 50u) << log;
    EXPECT_EQ(linesStarting("Monkey: done, ").size(), 1u) << log;
    for (const char* kind : {"Monkey: tap ", "Monkey: press ", "Monkey: drag ", "Monkey: swipe ",
                             "Monkey: two fingers ", "Monkey: key back", "Monkey: host "})
        EXPECT_FALSE(linesStarting(kind).empty()) << kind;
    ASSERT_EQ(dumps.size(), 1u) << "the game is still running after the monkey";
    EXPECT_FALSE(linesStarting("Stats: frames=").empty());

    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    launchedBefore(3);
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    EXPECT_EQ(linesStarting("Monkey: "), gestures) << "the same seed plays the same gestures";
}

}  // namespace
}  // namespace homeflow
