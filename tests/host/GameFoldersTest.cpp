// Where `moxalo` looks for its asset tree without --assets: beside the program in a
// build tree, else in the installed layout's share folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "desktop/GameFolders.h"

namespace fs = std::filesystem;

namespace {

TEST(GameFoldersTest, TheBuildTreeComesFirstThenTheInstalledData) {
    fs::path root = fs::temp_directory_path() / ("moxalo-folders-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "moxalo" / "assets");
    std::string bin = (root / "usr" / "bin").string();
    EXPECT_EQ(host::GameFolders::defaultAssetTree(bin),
              (root / "usr" / "share" / "moxalo" / "assets").string());

    fs::create_directories(root / "usr" / "assets");
    EXPECT_EQ(host::GameFolders::defaultAssetTree(bin), (root / "usr" / "assets").string());

    // A file of that name is no tree: the installed one is looked at instead.
    fs::remove(root / "usr" / "assets");
    { std::ofstream(root / "usr" / "assets") << "x"; }
    EXPECT_EQ(host::GameFolders::defaultAssetTree(bin),
              (root / "usr" / "share" / "moxalo" / "assets").string());
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
