// The program's own flags: the terminal shows the troubles only unless --verbose
// (the --log file keeps every line), --version, and --mute keeping the sound log.
#include "flows/HomeFlowFixture.h"

namespace {

class HostFlagsFlowTest : public homeflow::HomeFlow {
protected:
    size_t lineCount(const std::string& text) const {
        return size_t(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(HostFlagsFlowTest, TheTerminalShowsTheTroublesOnlyUnlessVerbose) {
    launchedBefore(1);
    const std::string script = "until node HomeScene 10\nwait 3\ntap 857 449\nwait 1\nquit\n";
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    std::string quiet = read("stderr.txt");
    ASSERT_GT(lines.size(), lineCount(quiet) + 5) << "the log file keeps every line";
    EXPECT_LT(lineCount(quiet), 20u) << quiet;
    EXPECT_EQ(quiet.find("unloadEffect"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("Host: until"), std::string::npos) << quiet;

    ASSERT_EQ(play(script, "--no-host --verbose"), 0);
    std::string verbose = read("stderr.txt");
    EXPECT_GE(lineCount(verbose), lines.size()) << "every line of the log file, and more";
    EXPECT_NE(verbose.find("Host: until node \"HomeScene\""), std::string::npos);

    // A trouble still shows without --verbose.
    ASSERT_EQ(play("until node HomeScene 10\nscreenshot /nonexistent/dir/x.png\nquit\n"), 1);
    EXPECT_NE(read("stderr.txt").find("cannot save /nonexistent/dir/x.png"), std::string::npos)
        << read("stderr.txt");
}

TEST_F(HostFlagsFlowTest, VersionAndMute) {
    std::string out = (dir / "version.txt").string();
    int status =
        std::system((std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo --version >" + out).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read("version.txt").rfind("moxalo ", 0), 0u) << read("version.txt");
#ifdef MOXALO_TESTS_NEED_DISPLAY
    // Muted in a window, the sound calls go to the recording backend, which plays
    // nothing and logs every call (unmuted, the window plays them through the mixer).
    launchedBefore(1);
    std::ofstream(dir / "script.txt") << "until node HomeScene 10\ntap 857 449\nwait 1\nquit\n";
    auto windowed = [&](const std::string& flag) {
        std::string command = std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo --no-host " + flag +
                              " --seed 1 --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.txt").string() + " --log " +
                              (dir / "log.txt").string() + " 2>/dev/null";
        int result = std::system(command.c_str());
        return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    };
    ASSERT_EQ(windowed("--mute"), 0);
    EXPECT_NE(read("log.txt").find("AudioEngine: playEffect"), std::string::npos)
        << read("log.txt");
    ASSERT_EQ(windowed(""), 0);
    EXPECT_EQ(read("log.txt").find("AudioEngine: playEffect"), std::string::npos);
#endif
}

}  // namespace
