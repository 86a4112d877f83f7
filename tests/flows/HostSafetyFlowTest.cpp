// What the desktop program does with its folders, its store and its signals when
// people or scripts treat it roughly: a second copy on the same data directory, a
// stop signal mid-play, a damaged store log, unusable folders, and the largest
// window it draws.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "HomeFlowFixture.h"
#include "json/json.h"

namespace homeflow {
namespace {

constexpr const char* kLaunchCountKey = "fsdf4334t4354747y4y";
// The home screen's music: the store has been read and the launch counted.
constexpr const char* kHomeStarted = "AudioEngine: playMusic";

class HostSafetyFlowTest : public HomeFlow {
protected:
    std::string moxalo() const { return std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo"; }
    fs::path store() const { return dir / "data" / engine::KeyValueStore::kFileName; }

    // Runs moxalo with `arguments` (no script file of the fixture's); the exit
    // status, with its standard error in `stderrText`.
    int run(const std::string& arguments, const std::string& name = "other") {
        std::string command =
            moxalo() + " " + arguments + " >/dev/null 2>" + (dir / (name + ".err")).string();
        int status = std::system(command.c_str());
        stderrText = read(name + ".err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts moxalo headless in real time on the fixture's data directory.
    pid_t start(const std::string& script, std::vector<std::string> extra = {"--no-host"}) {
        std::ofstream(dir / "started.txt") << script;
        fs::remove(dir / "started.log");
        std::vector<std::string> words = {moxalo(),
                                          "--headless",
                                          "--realtime",
                                          "--data-dir",
                                          (dir / "data").string(),
                                          "--script",
                                          (dir / "started.txt").string(),
                                          "--log",
                                          (dir / "started.log").string()};
        words.insert(words.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = fork();
        if (child == 0) {
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }
    // Waits until the started game's log has `text`, at most `seconds`.
    bool startedLogHas(const std::string& text, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (read("started.log").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static int waitFor(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string stderrText;
};

TEST_F(HostSafetyFlowTest, ASecondCopyOnTheSameDataDirectoryStopsWhileTheFirstInstallsItsPack) {
    pid_t first = start("wait 0.7\nhost dialog 0\nuntil log \"Update finished\" 60\nquit\n",
                        {"--language", "fr"});
    ASSERT_TRUE(startedLogHas(kHomeStarted, 20)) << read("started.log");
    EXPECT_EQ(run("--headless --data-dir " + (dir / "data").string() + " --language fr"), 4);
    EXPECT_NE(stderrText.find("another copy of the game is running on"), std::string::npos)
        << stderrText;
    EXPECT_EQ(waitFor(first), 0) << read("started.log");

    // The pack is there whole: every file its record names.
    std::ifstream record(dir / "data" / "fr" / ".pack" / ".manifest");
    Json::Value manifest;
    ASSERT_TRUE(Json::Reader().parse(record, manifest));
    size_t files = 0;
    for (const Json::Value& asset : manifest["assets"]) {
        for (const Json::Value& file : asset["files"]) {
            EXPECT_TRUE(fs::is_regular_file(dir / "data" / "fr" / file.asString()))
                << file.asString();
            ++files;
        }
    }
    EXPECT_GT(files, 100u);
}

TEST_F(HostSafetyFlowTest, StopSignalsEndThePlayCleanlyWithTheStoreClosed) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        launchedBefore(3);
        pid_t game = start("wait 60\n");
        ASSERT_TRUE(startedLogHas(kHomeStarted, 20)) << read("started.log");
        auto sent = std::chrono::steady_clock::now();
        kill(game, signal);
        EXPECT_EQ(waitFor(game), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
        EXPECT_FALSE(fs::exists(store().string() + "-wal"));
        EXPECT_FALSE(fs::exists(store().string() + "-shm"));
        EXPECT_EQ(engine::KeyValueStore(store().string()).getIntegerForKey(kLaunchCountKey), 4);
    }
}

TEST_F(HostSafetyFlowTest, ADamagedStoreLogIsReportedAndSetAsideWithTheDataKept) {
    launchedBefore(5);
    ASSERT_EQ(play("wait 1\n"), 0) << read("stderr.txt");
    // After a clean exit the main file holds everything: a log found beside it
    // now can only be damage.
    std::ofstream(store().string() + "-wal") << std::string(4096, 'x');
    ASSERT_EQ(play("wait 1\n"), 0) << read("stderr.txt");
    EXPECT_TRUE(logHas("write-ahead log of")) << log;
    EXPECT_EQ(engine::KeyValueStore(store().string()).getIntegerForKey(kLaunchCountKey), 7);

    // Mid-run: the log is damaged under the running game, which is then killed.
    pid_t game = start("wait 60\n");
    ASSERT_TRUE(startedLogHas(kHomeStarted, 20)) << read("started.log");
    {
        std::fstream wal(store().string() + "-wal",
                         std::ios::in | std::ios::out | std::ios::binary);
        wal << std::string(32, 'x');
    }
    kill(game, SIGKILL);
    waitFor(game);
    ASSERT_EQ(play("wait 1\n"), 0) << read("stderr.txt");
    EXPECT_TRUE(logHas("write-ahead log of")) << log;
    EXPECT_GE(engine::KeyValueStore(store().string()).getIntegerForKey(kLaunchCountKey), 7);
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        std::string name = entry.path().filename();
        setAside |= name.find(".broken-") != std::string::npos;
    }
    EXPECT_TRUE(setAside);
}

TEST_F(HostSafetyFlowTest, UnusableFoldersStopTheGameBeforeItStarts) {
    std::ofstream(dir / "a-file") << "not a folder";
    fs::create_directories(dir / "empty");
    std::string script = (dir / "quit.txt").string();
    std::ofstream(script) << "quit\n";
    struct Case {
        const char* name;
        std::string arguments;
        const char* message;
    } cases[] = {
        {"data dir is a file", "--data-dir " + (dir / "a-file").string(), "is not a folder"},
        {"assets missing", "--assets " + (dir / "nothing").string(), "does not exist"},
        {"not an asset tree", "--assets " + (dir / "empty").string(), "is not an asset tree"},
        {"no home", "", "neither HOME nor XDG_DATA_HOME is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string prefix = c.arguments.empty() ? "env -u HOME -u XDG_DATA_HOME " : "";
        std::string command = prefix;
        command += moxalo() + " --headless --script " + script + " " + c.arguments;
        command += " >/dev/null 2>" + (dir / "err").string();
        int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_NE(read("err").find(c.message), std::string::npos) << read("err");
    }
}

// A data directory the game has used before (its lock file is there) that has since
// been made read-only: the store could not write its journal, so the game stops
// before it starts instead of playing with nothing kept.
TEST_F(HostSafetyFlowTest, ADataDirectoryMadeReadOnlyStopsTheGameWithStatusTwo) {
    // Root writes anywhere: the game then runs as the unprivileged "nobody".
    const bool root = getuid() == 0;
    if (root && std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "running as root without setpriv";
    const fs::path top = fs::temp_directory_path() / ("moxalo-ro-" + std::to_string(getpid()));
    const fs::path data = top / "data";
    fs::create_directories(data);
    fs::permissions(top, fs::perms(0755));
    std::ofstream(top / "quit.txt") << "quit\n";
    if (root && chown(data.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot hand over " << data;
    const std::string as = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    auto runIn = [&] {
        std::string command = as + moxalo() + " --headless --no-host --data-dir " + data.string() +
                              " --script " + (top / "quit.txt").string() + " >/dev/null 2>" +
                              (dir / "ro.err").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runIn(), 0) << read("ro.err");
    ASSERT_TRUE(fs::exists(data / ".moxalo.lock"));
    fs::permissions(data, fs::perms(0555));
    EXPECT_EQ(runIn(), 2);
    EXPECT_NE(read("ro.err").find("the data directory " + data.string() + " cannot be written"),
              std::string::npos)
        << read("ro.err");
    fs::permissions(data, fs::perms(0755));
    fs::remove_all(top);
}

// Under a memory limit the VM of the host cannot reserve what it asks for; it must
// not take the game down with it: the game plays on without a host and says why.
TEST_F(HostSafetyFlowTest,
       AJavaVmThatCannotStartUnderAMemoryLimitLeavesTheGamePlayingWithoutAHost) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow clash";
#endif
    if (std::system("command -v prlimit >/dev/null") != 0) GTEST_SKIP() << "no prlimit";
    std::ofstream(dir / "limited.txt") << "wait 1\ndump\nquit\n";
    std::string command = "prlimit --as=700000000 " + moxalo() + " --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "limited.txt").string() +
                          " --log " + (dir / "limited.log").string() + " >/dev/null 2>" +
                          (dir / "limited.err").string();
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << read("limited.err");
    EXPECT_EQ(WEXITSTATUS(status), 0) << read("limited.err");
    EXPECT_NE(read("limited.err")
                  .find("JniHelper: the Java VM would not start within this "
                        "process's memory limit"),
              std::string::npos)
        << read("limited.err");
    EXPECT_NE(read("limited.log").find("Dump:   HomeScene"), std::string::npos)
        << read("limited.log");
}

// The largest window the renderer handles safely, drawn and saved (under the
// sanitizer build this is the check that it reads and writes nothing out of
// bounds), and the clear refusal one pixel above it.
TEST_F(HostSafetyFlowTest, TheLargestWindowDrawsAndOneAboveIsRefused) {
    fs::path shot = dir / "big.png";
    // The widest side at the cap, in the narrowest shape the game takes (4:3).
    ASSERT_EQ(play("wait 0.7\nscreenshot " + shot.string() + "\n", "--no-host --window 4096x3072"),
              0)
        << read("stderr.txt");
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_EQ(run("--headless --window 4097x3072"), 2);
    EXPECT_NE(stderrText.find("4096x4096"), std::string::npos) << stderrText;
}

}  // namespace
}  // namespace homeflow
