// A child process runs an update and is killed with SIGKILL at a random moment,
// again and again. After each kill the storage folder must hold the old complete
// pack or the new complete pack, with the matching manifest, and the next update
// must complete. The child is this test program itself, started for the one test
// below that only runs when the parent asks for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/update/AssetUpdateManager.h"
#include "engine/update/PackStore.h"
#include "support/PackFixture.h"

extern char** environ;

using engine::AssetUpdateEvent;
using engine::AssetUpdateManager;
using Kind = AssetUpdateEvent::Kind;
using namespace moxalo_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildStorage = "MOXALO_UPDATE_CHILD_STORAGE";
constexpr const char* kChildManifest = "MOXALO_UPDATE_CHILD_MANIFEST";

Kind runOneUpdate(const std::string& manifest, const std::string& storage) {
    EventPump pump;
    ManagerPtr m = makeUnpooledManager(manifest, storage);
    m->setDelivery(pump.delivery());
    m->setManifestKey(testManifestKey());
    m->update();
    if (!pump.runUntilDone(30)) return Kind::UpdateFailed;
    return pump.last()->kind;
}

TEST(AssetUpdateKillChild, RunsOneUpdateWhenStartedByTheKillTest) {
    const char* storage = getenv(kChildStorage);
    const char* manifest = getenv(kChildManifest);
    if (!storage || !manifest) GTEST_SKIP() << "runs only as the child of the kill test";
    Kind kind = runOneUpdate(manifest, storage);
    _exit(kind == Kind::UpdateFinished || kind == Kind::AlreadyUpToDate ? 0 : 3);
}

pid_t startChild(const std::string& manifest, const std::string& storage) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildStorage) + "=" + storage);
    env.push_back(std::string(kChildManifest) + "=" + manifest);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=AssetUpdateKillChild.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void copyTree(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

TEST(AssetUpdateKill, KilledAnywhereLeavesOldOrNewPackAndTheNextUpdateCompletes) {
    LoopbackHttpServer server(600);
    TempDir dir;
    std::string manifest = dir.path() + "local.manifest";
    std::string storage = dir.path() + "de/";
    std::string pristine = dir.path() + "pristine/";
    writeFile(manifest, localManifestJson(server));

    PackVersion v1 = PackVersion::make("1.0.0", 2, 8000, 1);
    PackVersion v2 = PackVersion::make("2.0.0", 2, 24000, 2);
    publish(server, v1);
    ASSERT_EQ(runOneUpdate(manifest, storage), Kind::UpdateFinished);
    copyTree(storage, pristine);

    // The child's server sends in small, spaced pieces so kills land in every phase.
    auto publishSlow = [&] {
        publish(server, v2);
        for (const auto& [id, a] : v2.assets) {
            LoopbackHttpServer::Route r;
            r.body = a.bytes;
            r.chunk = 8192;
            r.chunkDelayMs = 4;
            server.set("/pack/" + a.path, r);
        }
    };
    publishSlow();
    auto started = std::chrono::steady_clock::now();
    pid_t pid = startChild(manifest, storage);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitChild(pid), 0);
    double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(packContents(storage), v2.files);

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Half the kills anywhere, half near the end, where unpacking and the switch are.
    std::uniform_real_distribution<double> anywhere(0, whole * 1.1),
        late(whole * 0.6, whole * 1.05);
    int sawOld = 0, sawNew = 0;
    std::map<std::string, int> phases;  // what the killed child was doing, from what it left
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        copyTree(pristine, storage);
        publishSlow();
        pid = startChild(manifest, storage);
        ASSERT_GT(pid, 0);
        // A few kills at once and a few long after the end keep both outcomes in the
        // figures however busy the machine is.
        double delay = run % 10 == 0   ? 0.0
                       : run % 10 == 9 ? whole * 3
                       : run % 2       ? late(random)
                                       : anywhere(random);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        kill(pid, SIGKILL);
        waitChild(pid);

        std::string staging = storage + ".staging/";
        bool generations = std::distance(fs::directory_iterator(storage + ".packs"), {}) > 1;
        ++phases[!fs::exists(staging)                          ? "before start or after the switch"
                 : fs::exists(staging + "tree") || generations ? "installing"
                 : fs::exists(staging + "target.manifest")     ? "downloading"
                                                               : "starting"];
        auto files = packContents(storage);
        engine::Manifest installed;
        ASSERT_TRUE(engine::PackStore(storage).readInstalled(&installed));
        if (files == v1.files) {
            ++sawOld;
            EXPECT_EQ(installed.getVersion(), "1.0.0");
        } else {
            ASSERT_EQ(files, v2.files) << "neither the old nor the new pack";
            ++sawNew;
            EXPECT_EQ(installed.getVersion(), "2.0.0");
        }
        publish(server, v2);
        Kind next = runOneUpdate(manifest, storage);
        EXPECT_TRUE(next == Kind::UpdateFinished || next == Kind::AlreadyUpToDate)
            << AssetUpdateEvent::kindName(next);
        EXPECT_EQ(packContents(storage), v2.files);
        EXPECT_FALSE(fs::exists(storage + ".staging")) << "the finished update leaves no staging";
    }
    std::cout << "kill test: " << sawOld << " runs left the old pack, " << sawNew
              << " the new one; a whole update took " << whole << " s; killed while:";
    for (const auto& [phase, count] : phases) std::cout << " " << phase << " " << count << ";";
    std::cout << "\n";
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

}  // namespace
