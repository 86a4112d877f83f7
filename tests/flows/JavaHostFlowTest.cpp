// The Java launcher as the host, the way a phone's host app holds the game: it
// loads libmoxalo by name, and its host classes' answers reach the game through the
// library's exported natives, bound by the VM by name (nothing registers them).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FlowHost.h"
#include "HomeFlowFixture.h"

namespace {

using homeflow::HomeFlow;

class JavaHostFlowTest : public HomeFlow {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "the JDK's java is not built with the sanitizer and cannot load the "
                        "instrumented libmoxalo";
#endif
        HomeFlow::SetUp();
        setenv("MOXALO_FLOW_HOST", "java", 1);
    }
    void TearDown() override {
        unsetenv("MOXALO_FLOW_HOST");
        if (!dir.empty()) HomeFlow::TearDown();
    }
    // The position of the first line holding `text`, or lines.size().
    size_t lineWith(const std::string& text) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }
};

TEST_F(JavaHostFlowTest, ADialogAnswerAndAPushKeyFromTheJavaHostReachTheGame) {
    // French on a first launch: the home screen offers the French voice pack in a
    // host dialog; the Java host answers it with its first button.
    ASSERT_EQ(play("until log \"sharedShowDialogBox\" 20\nhost dialog 0\n"
                   "until log \"Update finished\" 30\n"
                   "host push new_game_url https://example.org/new\n"
                   "host push New_Game_Url https://example.org/case\nwait 0.1\nquit\n",
                   "--language fr"),
              0)
        << read("stderr.txt") << log;
    // No embedded VM and no registration: the launcher's own VM runs the game.
    EXPECT_FALSE(logHas("HostBridge:")) << log;
    size_t offer = lineWith("Host: sharedShowDialogBox");
    size_t answer = lineWith("Host: answerDialog 0");
    size_t download = lineWith("DownloadManager:");
    ASSERT_LT(offer, lines.size()) << log;
    ASSERT_LT(answer, lines.size()) << log;
    ASSERT_LT(download, lines.size()) << log;
    EXPECT_LT(offer, answer);
    EXPECT_LT(answer, download) << "the answer started the download";
    EXPECT_TRUE(logHas("Host: sharedOpenUrl https://example.org/new")) << log;
    EXPECT_FALSE(logHas("sharedOpenUrl https://example.org/case")) << log;
}

TEST_F(JavaHostFlowTest, ALauncherWithoutTheLibraryOnItsPathSaysSo) {
    std::string command = flowhost::javaProgram() + " -Djava.library.path=/nonexistent -cp " +
                          std::string(MOXALO_TEST_BIN_DIR) +
                          "/bin/moxalo-host.jar moxalo.host.Launcher --headless 2>" +
                          (dir / "stderr.txt").string();
    int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(read("stderr.txt").find("cannot load libmoxalo"), std::string::npos)
        << read("stderr.txt");
}

TEST_F(JavaHostFlowTest, ALauncherGivenNoAssetTreeIsToldWhatIsWrongByTheLibrary) {
    std::filesystem::create_directories(dir / "empty");
    int status = std::system((flowhost::javaLauncher() + " --headless --assets " +
                              (dir / "empty").string() + " 2>" + (dir / "stderr.txt").string())
                                 .c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(read("stderr.txt").find("is not an asset tree of the game (it has no data/)"),
              std::string::npos)
        << read("stderr.txt");
}

TEST_F(JavaHostFlowTest, TheTwoHostsNeverShareADataDirectory) {
    // Whichever host holds the data directory, a copy under the other is refused. The
    // holder plays until it is stopped, however long the other takes to start; a stop
    // ends either host with status 0.
    std::ofstream(dir / "hold.txt") << "wait 60\nquit\n";
    std::ofstream(dir / "refused.txt") << "quit\n";
    const std::string data = " --headless --data-dir " + (dir / "data").string();
    const std::string desktop = std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo --no-host";
    for (const auto& [holder, other] : {std::pair{flowhost::javaLauncher(), desktop},
                                        std::pair{desktop, flowhost::javaLauncher()}}) {
        std::filesystem::remove(dir / "hold.log");
        std::string hold = "exec " + holder;
        hold += data + " --realtime --log " + (dir / "hold.log").string() + " --script " +
                (dir / "hold.txt").string() + " >/dev/null 2>&1";
        pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", hold.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (read("hold.log").find("main: moxalo_app_init") == std::string::npos &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bool started = read("hold.log").find("main: moxalo_app_init") != std::string::npos;
        if (!started) kill(child, SIGTERM);
        ASSERT_TRUE(started) << holder << " did not start";
        int status = std::system((other + data + " --script " + (dir / "refused.txt").string() +
                                  " >/dev/null 2>" + (dir / "other.err").string())
                                     .c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 4) << holder;
        EXPECT_NE(read("other.err").find("another copy of the game is running on"),
                  std::string::npos)
            << read("other.err");
        kill(child, SIGTERM);
        int held = 0;
        waitpid(child, &held, 0);
        EXPECT_TRUE(WIFEXITED(held) && WEXITSTATUS(held) == 0) << read("hold.log");
    }
}

}  // namespace
