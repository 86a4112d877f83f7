/*
 * Exercises file lookup, reading and writing on a small tree built in the temporary directory for
 * each test. Lookups start at the resource root and go on to the search paths in their order, and
 * the differing texts in the files show which copy was found. FileUtils is one shared instance, so
 * the fixture points it at the new tree and clears the search paths before and after. The last
 * test needs no files and reads the locale variables instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's tree.
        root = fs::temp_directory_path() / ("moxalo-files-" + std::to_string(getpid()));
        fs::create_directories(root / "assets" / "data");
        fs::create_directories(root / "extra");
        write(root / "assets" / "data" / "a.txt", "from assets");
        // The same relative name as in assets but another text, so the content read tells which
        // search path won.
        write(root / "extra" / "data" / "a.txt", "from extra");
        write(root / "top.txt", "at the root");
        files->setSearchPaths({});
        files->setDefaultResourceRootPath(root.string());
    }
    void TearDown() override {
        files->setSearchPaths({});
        fs::remove_all(root);
    }
    static void write(const fs::path& path, const std::string& text) {
        // Makes missing parents, such as extra/data, which SetUp does not create itself; an
        // ofstream would fail without them.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path root;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndFrontWins) {
    files->addSearchPath("assets");
    files->addSearchPath("extra");
    EXPECT_EQ(files->getStringFromFile("data/a.txt"), "from assets");
    files->addSearchPath("extra", false);  // already there: no duplicate
    EXPECT_EQ(files->getSearchPaths().size(), 2u);
    files->setSearchPaths({});
    files->addSearchPath("assets");
    // The flag puts the path in front, so extra is now tried before assets although it was added
    // later.
    files->addSearchPath("extra", true);
    EXPECT_EQ(files->getStringFromFile("data/a.txt"), "from extra");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "at the root") << "found at the root";
}

TEST_F(FileUtilsTest, TheRootIsProbedBeforeSearchPaths) {
    // Names are given from the asset root; a search path only adds what the root lacks.
    write(root / "data" / "a.txt", "root copy");
    files->addSearchPath("assets");
    EXPECT_EQ(files->fullPathForFilename("data/a.txt"), (root / "data" / "a.txt").string());
    // Removed through FileUtils after a successful lookup: the next one must move on to assets and
    // not return the path found before.
    files->removeFile((root / "data" / "a.txt").string());
    EXPECT_EQ(files->getStringFromFile("data/a.txt"), "from assets");
}

TEST_F(FileUtilsTest, WritablePathIsMadeAgainAfterItsRemoval) {
    fs::path writable = root / "w";
    files->setWritablePath(writable.string());
    std::string path = files->getWritablePath();
    EXPECT_TRUE(fs::is_directory(writable));
    // The directory was already handed out once, so getWritablePath() must notice the removal and
    // not rely on having made it.
    EXPECT_TRUE(files->removeDirectory(path));
    EXPECT_EQ(files->getWritablePath(), path);
    EXPECT_TRUE(fs::is_directory(writable)) << "removed through the file utilities, so made again";
    // The shared instance outlives this test, while the directory is deleted in TearDown.
    files->setWritablePath("");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsNotErrors) {
    files->addSearchPath("assets");
    EXPECT_EQ(files->fullPathForFilename("data/none.txt"), "");
    EXPECT_FALSE(files->isFileExist("data/none.txt"));
    EXPECT_TRUE(files->getDataFromFile("data/none.txt").empty());
    EXPECT_FALSE(files->isFileExist("data")) << "a directory is not a file";
    std::string absolute = (root / "top.txt").string();
    // An absolute name of an existing file comes back unchanged.
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
}

TEST_F(FileUtilsTest, BinaryReadsKeepEveryByte) {
    // The length is given because the text begins with a zero byte, where a C string would end.
    // The line-end bytes and \x1a would show any text-mode translation.
    std::string bytes("\0\r\n\xff\x1a", 5);
    write(root / "assets" / "bin.dat", bytes);
    files->addSearchPath("assets");
    auto data = files->getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

// A page's late content: its files are looked up before they come, read once they
// are there, and missing again if they never came.
TEST_F(FileUtilsTest, ExpectedFilesExistUntilTheWaitEndsAndReadOnceTheyCome) {
    std::string late = (root / "late" / "b.png").string();
    std::string never = (root / "late" / "c.png").string();
    // Registered by absolute path, yet the relative name late/b.png must match too, by way of the
    // root.
    files->expectFiles({late, never});
    EXPECT_TRUE(files->isFileExist("late/b.png"));
    EXPECT_EQ(files->fullPathForFilename(never), never) << "absolute names too";
    EXPECT_TRUE(files->getDataFromFile("late/b.png").empty()) << "not there yet: nothing to read";
    write(late, "came");
    EXPECT_EQ(files->getStringFromFile("late/b.png"), "came");
    // From here only the disk counts: b.png was written meanwhile and stays, c.png never came and
    // is missing again.
    files->clearExpectedFiles();
    EXPECT_TRUE(files->isFileExist("late/b.png"));
    EXPECT_FALSE(files->isFileExist("late/c.png"));
    EXPECT_EQ(files->fullPathForFilename(never), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnFirstUseAndWritesReplaceWhole) {
    fs::path writable = root / "writable" / "deep";
    files->setWritablePath(writable.string());
    // Setting the path creates nothing; the directory appears when getWritablePath() is first
    // called.
    EXPECT_FALSE(fs::exists(writable));
    std::string path = files->getWritablePath();
    EXPECT_EQ(path, writable.string() + "/");
    EXPECT_TRUE(fs::is_directory(writable));
    ASSERT_TRUE(files->writeStringToFile("first", path + "f.txt"));
    // Shorter than the first text on purpose: writing over it without truncating would leave
    // "2irst".
    ASSERT_TRUE(files->writeStringToFile("2", path + "f.txt"));
    EXPECT_EQ(files->getStringFromFile(path + "f.txt"), "2");
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(path + "f.txt.tmp"));
}

TEST(DeviceTest, LanguageComesFromTheLocaleVariablesInOrder) {
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty value counts as not set:
    // "", "ja_JP", "de_DE" gives ja. The C locale and three empty values give en.
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", "de"}, {"fr_FR", "", "de_DE", "fr"}, {"", "ja_JP", "de_DE", "ja"},
        {"", "", "C.UTF-8", "en"},     {"", "", "", "en"},           {"", "", "zh-Hans", "zh"},
    };
    for (const Case& c : cases) {
        // All three are overwritten for each case, so nothing from the previous case or the
        // caller's environment shows through.
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::Device::languageFromEnvironment(), c.expected)
            << c.all << "|" << c.messages << "|" << c.lang;
    }
}

}  // namespace
