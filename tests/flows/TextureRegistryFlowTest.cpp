// Runs the real program headless on a copy of the built asset tree with one
// image taken away, and checks that the texture registry reports it exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMissingPrefix = "TextureManager: file ";
constexpr const char* kMissingSuffix = " not found. Replacing with error.png";

class TextureRegistryFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("moxalo-textures-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        fs::path built = fs::path(MOXALO_TEST_BIN_DIR) / "assets";
        if (fs::exists(built)) fs::copy(built, dir / "assets", fs::copy_options::recursive);
        std::ofstream(dir / "script.txt") << "wait 0.2\nquit\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs moxalo on the copied tree; answers the files the registry found missing.
    std::vector<std::string> missingTextures() {
        fs::remove(dir / "log.txt");
        std::string command =
            std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo --headless --seed 1 --assets " +
            (dir / "assets").string() + " --data-dir " + (dir / "data").string() + " --script " +
            (dir / "script.txt").string() + " --log " + (dir / "log.txt").string() + " 2>/dev/null";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream log(dir / "log.txt");
        std::vector<std::string> missing;
        for (std::string line; std::getline(log, line);) {
            if (!line.starts_with(kMissingPrefix) || !line.ends_with(kMissingSuffix)) continue;
            missing.push_back(
                line.substr(strlen(kMissingPrefix),
                            line.size() - strlen(kMissingPrefix) - strlen(kMissingSuffix)));
        }
        return missing;
    }
    fs::path dir;
};

TEST_F(TextureRegistryFlowTest, AnImageTakenFromTheAssetsIsReportedOnce) {
    // Images the tree does not hold yet get stand-ins, so that only the one taken
    // away is missing. Nothing decodes them at start-up.
    for (const std::string& file : missingTextures()) {
        fs::create_directories((dir / "assets" / file).parent_path());
        std::ofstream(dir / "assets" / file) << "stand-in";
    }
    fs::remove(dir / "assets/textures/home_screen/BG2.webp");
    EXPECT_EQ(missingTextures(), std::vector<std::string>{"textures/home_screen/BG2.webp"});
}

}  // namespace
