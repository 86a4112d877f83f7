#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCount.h"
#include "support/ScratchDir.h"

using engine::KeyValueStore;
using enginetest::countLines;
using enginetest::ScratchDir;
using testing_support::LogCapture;

namespace {

std::string storePath(const ScratchDir& dir) { return dir.file(KeyValueStore::kFileName); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> brokenCopies(const ScratchDir& dir) {
    std::vector<std::string> found;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename();
        if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace

TEST(KeyValueStore, MissingKeysGiveTheDefaults) {
    ScratchDir dir;
    KeyValueStore store(storePath(dir));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.getBoolForKey("fdsfsdgdrgfdgd", true));
    EXPECT_FALSE(store.getBoolForKey("fdsfsdgdrgfdgd", false));
    EXPECT_EQ(store.getIntegerForKey("frf34345654366", 7), 7);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    EXPECT_FLOAT_EQ(store.getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_FALSE(store.hasKey("frf34345654366"));
}

TEST(KeyValueStore, FlushedValuesOfEveryTypeSurviveReopen) {
    ScratchDir dir;
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE kv; --";
    {
        KeyValueStore store(storePath(dir));
        store.setBoolForKey("yes", true);
        store.setBoolForKey("no", false);
        store.setIntegerForKey("count", -42);
        store.setInteger64ForKey("big", int64_t(1) << 40);
        store.setFloatForKey("ratio", 0.25f);
        store.setDoubleForKey("pi", 3.141592653589793);
        store.setStringForKey("text", std::string("مرحبا\0 bytes", 16));
        store.setStringForKey(awkwardKey, "kept");
        store.setIntegerForKey("gone", 1);
        ASSERT_TRUE(store.flush());
        store.deleteValueForKey("gone");
        store.setIntegerForKey("count", 43);  // a later change replaces the earlier one
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store(storePath(dir));
    EXPECT_TRUE(store.getBoolForKey("yes", false));
    EXPECT_FALSE(store.getBoolForKey("no", true));
    EXPECT_EQ(store.getIntegerForKey("count"), 43);
    EXPECT_EQ(store.getInteger64ForKey("big"), int64_t(1) << 40);
    EXPECT_FLOAT_EQ(store.getFloatForKey("ratio"), 0.25f);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("pi"), 3.141592653589793);
    EXPECT_EQ(store.getStringForKey("text"), std::string("مرحبا\0 bytes", 16));
    EXPECT_EQ(store.getStringForKey(awkwardKey), "kept");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getIntegerForKey("gone", -1), -1);
}

TEST(KeyValueStore, TheSharedStoreBelongsToTheWritableDirectory) {
    ScratchDir first, second;
    auto* files = engine::FileUtils::getInstance();
    const std::string before = files->getWritablePath();
    files->setWritablePath(first.path());
    KeyValueStore::getInstance()->setIntegerForKey("launches", 3);
    EXPECT_EQ(KeyValueStore::getInstance()->getPath(), storePath(first));
    files->setWritablePath(second.path());
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("launches", 0), 0);
    files->setWritablePath(first.path());
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("launches", 0), 3)
        << "switching directories flushed the first store";
    KeyValueStore::destroyInstance();
    files->setWritablePath(before);
}

TEST(KeyValueStore, ClosingTheStoreWritesWhatWasNotFlushed) {
    ScratchDir dir;
    { KeyValueStore(storePath(dir)).setIntegerForKey("late", 5); }
    EXPECT_EQ(KeyValueStore(storePath(dir)).getIntegerForKey("late"), 5);
}

TEST(KeyValueStore, ValuesConvertBetweenTypesOrFallBackToTheDefault) {
    ScratchDir dir;
    KeyValueStore store(storePath(dir));
    store.setIntegerForKey("int", 3);
    store.setDoubleForKey("real", 2.75);
    store.setStringForKey("numeric", "12");
    store.setStringForKey("word", "abc");
    store.setStringForKey("true", "true");
    store.setInteger64ForKey("huge", int64_t(1) << 40);
    EXPECT_TRUE(store.getBoolForKey("int"));
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("int"), 3.0);
    EXPECT_EQ(store.getStringForKey("int"), "3");
    EXPECT_EQ(store.getIntegerForKey("real"), 2);
    EXPECT_EQ(store.getStringForKey("real"), "2.75");
    EXPECT_EQ(store.getIntegerForKey("numeric"), 12);
    EXPECT_EQ(store.getIntegerForKey("word", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_FALSE(store.getBoolForKey("word", false));
    EXPECT_TRUE(store.getBoolForKey("true"));
    // Out of int range: the default, not a wrapped number.
    EXPECT_EQ(store.getIntegerForKey("huge", -7), -7);
}

TEST(KeyValueStore, FilesThatAreNotStoresAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"text file",
         [](const std::string& path) { std::ofstream(path) << "language=ar\nnot a database\n"; }},
        {"database of another program",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE photos (id INTEGER); INSERT INTO photos VALUES (1)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"store with a damaged page",
         [](const std::string& path) {
             {
                 KeyValueStore store(path);
                 for (int i = 0; i < 400; ++i)
                     store.setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
             }
             sqlite3* db = nullptr;  // fold the WAL into the main file before damaging it
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);  // the table's pages, right after the header page
             f << std::string(size_t(3) * 4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.make(storePath(dir));
        const std::string original = readFile(storePath(dir));
        LogCapture log;
        {
            KeyValueStore store(storePath(dir));
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.getIntegerForKey("key1", -1), -1);
            store.setIntegerForKey("fresh", 1);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(countLines(log, "KeyValueStore: "), 1);
        EXPECT_EQ(countLines(log, "moved it to"), 1);
        auto copies = brokenCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(readFile(copies[0]) == original) << "the moved file was changed";
        EXPECT_EQ(KeyValueStore(storePath(dir)).getIntegerForKey("fresh"), 1);
    }
}

// A store of `count` keys of about 200 bytes each, spread over many pages, closed
// cleanly (so the main file alone holds them) and in rollback mode, so that a
// damaged page is read as it is.
void writeManyPages(const std::string& path, int count) {
    {
        KeyValueStore store(path);
        for (int i = 0; i < count; ++i)
            store.setStringForKey("key" + std::to_string(1000 + i),
                                  std::string(200, char('a' + i % 26)));
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(KeyValueStore, ADamagedStoreStartsAFreshOneWithEveryValueThatCouldBeRead) {
    constexpr int kCount = 400;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const std::vector<Case> cases = {
        {"cut short",
         [](const std::string& path) {
             // At a page's end, as a file system cuts a file.
             std::filesystem::resize_file(path,
                                          std::filesystem::file_size(path) * 2 / 3 / 4096 * 4096);
         }},
        {"pages overwritten in the middle",
         [](const std::string& path) {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(std::filesystem::file_size(path) / 2 / 4096 * 4096));
             f << std::string(size_t(2) * 4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeManyPages(storePath(dir), kCount);
        c.damage(storePath(dir));
        const std::string damaged = readFile(storePath(dir));
        LogCapture log;
        int back = 0;
        {
            KeyValueStore store(storePath(dir));
            ASSERT_TRUE(store.isPersistent());
            for (int i = 0; i < kCount; ++i) {
                std::string value = store.getStringForKey("key" + std::to_string(1000 + i));
                if (value.empty()) continue;
                EXPECT_EQ(value, std::string(200, char('a' + i % 26))) << i;
                ++back;
            }
        }
        EXPECT_GT(back, kCount / 4) << "the readable part came back";
        EXPECT_LT(back, kCount) << "some of it was lost";
        // One line, for the terminal, with the count and where the old file went.
        auto copies = brokenCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(readFile(copies[0]) == damaged) << "the kept file is as it was found";
        std::string said = "moved it to " + copies[0] + " and started a fresh store with the " +
                           std::to_string(back) + " values that could be read from it";
        ASSERT_EQ(countLines(log, said), 1) << said;
        for (const std::string& line : log.lines) {
            if (line.find(said) != std::string::npos) {
                EXPECT_TRUE(engine::isUrgentLogLine(line));
            }
        }
        // What came back is in the new file for good.
        KeyValueStore again(storePath(dir));
        EXPECT_EQ(again.getStringForKey("key" + std::to_string(1000)), std::string(200, 'a'));
        EXPECT_EQ(brokenCopies(dir).size(), 1u);
    }
}

TEST(KeyValueStore, DamageToTheKeyIndexIsFoundAtOpenAndRebuiltWithNothingLost) {
    ScratchDir dir;
    const std::string path = storePath(dir);
    {
        KeyValueStore store(path);
        for (int i = 0; i < 50; ++i) store.setIntegerForKey("fav" + std::to_string(i), i);
    }
    // Take entries out of the index behind the table's back (an imposter table over
    // the index's pages), as a torn write of an index page would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    int root = 0;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &q,
                       nullptr);
    if (sqlite3_step(q) == SQLITE_ROW) root = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    ASSERT_GT(root, 0);
    if (sqlite3_test_control(SQLITE_TESTCTRL_IMPOSTER, db, "main", 1, root) != SQLITE_OK) {
        sqlite3_close(db);
        GTEST_SKIP() << "this SQLite has no test controls";
    }
    sqlite3_exec(db, "CREATE TABLE imposter(key, id, PRIMARY KEY(key, id)) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_test_control(SQLITE_TESTCTRL_IMPOSTER, db, "main", 0, 0);
    ASSERT_EQ(
        sqlite3_exec(db, "DELETE FROM imposter WHERE key >= 'fav3'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto verdict = [&] {
        sqlite3* check = nullptr;
        sqlite3_open(path.c_str(), &check);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &s, nullptr);
        std::string text = sqlite3_step(s) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                               : "no verdict";
        sqlite3_finalize(s);
        sqlite3_close(check);
        return text;
    };
    ASSERT_NE(verdict(), "ok");

    {
        LogCapture log;
        KeyValueStore store(path);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(store.getIntegerForKey("fav" + std::to_string(i), -1), i);
        EXPECT_EQ(countLines(log, "rebuilt the indexes of"), 1);
        // A write after the mend replaces the one row of its key.
        store.setIntegerForKey("fav30", 300);
    }
    EXPECT_EQ(verdict(), "ok");
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("fav30"), 300);
    EXPECT_TRUE(brokenCopies(dir).empty());
}

TEST(KeyValueStore, AStoreThatCannotBeOpenedKeepsValuesInMemoryAndSaysSo) {
    ScratchDir dir;
    LogCapture log;
    KeyValueStore store(dir.file("no/such/folder/store.sqlite"));
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("count", 2);
    EXPECT_EQ(store.getIntegerForKey("count"), 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(countLines(log, "KeyValueStore: cannot open"), 1);
}

TEST(KeyValueStore, ALockedStoreIsNeverMovedAside) {
    ScratchDir dir;
    { KeyValueStore(storePath(dir)).setIntegerForKey("count", 9); }
    // Another process holds the file exclusively (in WAL mode only an exclusive
    // locking mode keeps readers out).
    sqlite3* holder = nullptr;
    sqlite3_open(storePath(dir).c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE kv SET value = value",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        KeyValueStore store(storePath(dir));  // waits for the lock, then gives up
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(countLines(log, "moved it to"), 0);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(brokenCopies(dir).empty());
    EXPECT_EQ(KeyValueStore(storePath(dir)).getIntegerForKey("count"), 9);
}

// A child process sets and flushes an increasing counter and a bank of keys in a
// loop, telling the parent each counter value once its flush has returned. The
// parent kills it with SIGKILL at random moments (also while it is still opening or
// creating the store), then reopens the store and checks that the last value
// reported flushed is there, that the bank was committed with the same counter, and
// that nothing had to be moved aside.
TEST(KeyValueStore, SurvivesHundredsOfKillsAtRandomMoments) {
    constexpr int kKills = 250;
    constexpr int kBank = 16;
    ScratchDir dir;
    const std::string path = storePath(dir);
    const unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int64_t lastReported = 0;
    int killsWithFlushes = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            engine::setLogToStderr(false);
            KeyValueStore store(path);
            for (int64_t n = store.getInteger64ForKey("counter") + 1;; ++n) {
                store.setInteger64ForKey("counter", n);
                for (int k = 0; k < kBank; ++k)
                    store.setStringForKey("bank" + std::to_string(k),
                                          std::to_string(n) + std::string(40 + k, '.'));
                if (!store.flush()) _exit(3);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        int64_t n;
        int64_t reportedThisRound = 0;
        // Every other round waits for the child's first flush before the random
        // delay, so that a slow or busy machine still has half the kills land in the
        // flushing loop; the other rounds may also kill it while it starts.
        if (round % 2 == 1 && read(fds[0], &n, sizeof n) == sizeof n) reportedThisRound = n;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
        while (read(fds[0], &n, sizeof n) == sizeof n) reportedThisRound = n;
        close(fds[0]);
        if (reportedThisRound) {
            ++killsWithFlushes;
            lastReported = reportedThisRound;
        }

        LogCapture log;
        KeyValueStore store(path);
        ASSERT_TRUE(store.isPersistent()) << "round " << round << ", seed " << seed;
        int64_t counter = store.getInteger64ForKey("counter", 0);
        ASSERT_GE(counter, lastReported) << "round " << round << ", seed " << seed;
        for (int k = 0; k < kBank && counter > 0; ++k) {
            std::string bank = store.getStringForKey("bank" + std::to_string(k));
            ASSERT_EQ(bank, std::to_string(counter) + std::string(40 + k, '.'))
                << "round " << round << ", key " << k << ", seed " << seed;
        }
        ASSERT_EQ(countLines(log, "KeyValueStore: "), 0) << log.lines[0];
        lastReported = std::max(lastReported, counter);
    }
    EXPECT_TRUE(brokenCopies(dir).empty());
    // Most rounds must have killed a child in the middle of its flushing loop, not
    // only while it was starting.
    EXPECT_GE(killsWithFlushes, kKills / 2);
    RecordProperty("kills", kKills);
    RecordProperty("killsAfterFlushes", killsWithFlushes);
    RecordProperty("finalCounter", int(lastReported));
    std::cout << "KeyValueStore crash test: " << kKills << " kills (" << killsWithFlushes
              << " during the flush loop), counter reached " << lastReported << ", seed " << seed
              << "\n";
}

// The log is folded into the main file at close and at checkpoint(), so a copy of
// the main file alone (a backup that skips the "temporary" files) holds every value
// up to then, and a damaged log costs only what came after the last checkpoint:
// it is reported and moved aside, never silently taken for a first launch.
TEST(KeyValueStore, TheMainFileHoldsWhatWasCheckpointedAndADamagedLogIsSetAside) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    const std::string path = storePath(dir);
    { KeyValueStore(path).setIntegerForKey("closed", 1); }
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));

    KeyValueStore store(path);
    store.setIntegerForKey("checkpointed", 2);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.checkpoint());
    store.setIntegerForKey("late", 3);
    ASSERT_TRUE(store.flush());

    struct Case {
        const char* name;
        bool keepLog;
        std::string logHeader;  // written over the start of the copied log
    } cases[] = {
        {"log lost", false, ""},
        {"log header overwritten", true, std::string(32, '\x5a')},
        {"log cut inside its header", true, "short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir copy;
        const std::string copied = storePath(copy);
        fs::copy_file(path, copied);
        if (c.keepLog) {
            fs::copy_file(path + "-wal", copied + "-wal");
            if (c.logHeader == "short") {
                fs::resize_file(copied + "-wal", 10);
            } else {
                std::fstream f(copied + "-wal", std::ios::in | std::ios::out | std::ios::binary);
                f << c.logHeader;
            }
        }
        LogCapture log;
        KeyValueStore reopened(copied);
        EXPECT_EQ(reopened.getIntegerForKey("closed"), 1);
        EXPECT_EQ(reopened.getIntegerForKey("checkpointed"), 2);
        EXPECT_EQ(countLines(log, "write-ahead log of"), c.keepLog ? 1 : 0);
        bool setAside = false;
        for (auto& entry : fs::directory_iterator(copy.path())) {
            std::string name = entry.path().filename();
            setAside |= name.find(".broken-") != std::string::npos && name.ends_with("-wal");
        }
        EXPECT_EQ(setAside, c.keepLog);
    }
}

// A store whose values lived only in a log that is gone (as older builds left it,
// never checkpointed) is reported and moved aside rather than read as new.
TEST(KeyValueStore, AWrittenStoreThatReadsEmptyIsReportedAndMovedAside) {
    ScratchDir dir, copy;
    sqlite3* db = nullptr;
    sqlite3_open(storePath(dir).c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; BEGIN; CREATE TABLE kv "
                 "(key TEXT PRIMARY KEY NOT NULL, value); PRAGMA application_id=1297632086; "
                 "INSERT INTO kv VALUES ('language', 3); COMMIT",
                 nullptr, nullptr, nullptr);
    std::filesystem::copy_file(storePath(dir), storePath(copy));  // without its log
    sqlite3_close(db);
    LogCapture log;
    { KeyValueStore store(storePath(copy)); }
    EXPECT_EQ(countLines(log, "write-ahead log that is missing"), 1);
    EXPECT_EQ(brokenCopies(copy).size(), 1u);
}
