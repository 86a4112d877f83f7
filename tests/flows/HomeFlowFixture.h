// Runs the real program headless on the built asset tree and reads back what a
// person would have seen and heard: the scene dumps of the script (parsed into
// nodes) and the log lines between them (sounds, host calls, downloads).
//
// Each test has a folder of its own with the writable directory in data/;
// launchedBefore() fills that directory's store as an earlier run would have left
// it, so a test can start at any launch count without running the game that often.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FlowHost.h"
#include "engine/storage/KeyValueStore.h"

namespace homeflow {

namespace fs = std::filesystem;

// One line of a scene dump.
struct DumpNode {
    int depth = 0;
    std::string type;
    long x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
    std::string texture, text;
    long centreX() const { return x + w / 2; }
    long centreY() const { return y + h / 2; }
};
using Dump = std::vector<DumpNode>;

// Window points of the home screen at 1600 x 800 with the map at its left end.
struct Point {
    int x, y;
};
inline constexpr Point kBirds{857, 449}, kAnimals{633, 187}, kFavorites{1194, 162},
    kAnimalFun{242, 420};
inline constexpr Point kCloseButton{1540, 740}, kSettingsButton{1411, 740}, kNewGame{800, 40};
// The close button of a group viewer opened over the town.
inline constexpr Point kViewerClose{1284, 740};
inline constexpr Point kSparrowRight{1525, 65}, kSparrowLeft{75, 65};
// The close button of a message box (the top-right corner of its panel).
inline constexpr Point kMessageBoxClose{1185, 510};
// The home button of the settings screen.
inline constexpr Point kSettingsHome{59, 740};

inline std::string tap(Point p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
inline std::string press(Point p, double seconds) {
    std::ostringstream out;
    out << "press " << p.x << " " << p.y << " " << seconds << "\n";
    return out.str();
}

// A tree of the built assets in which one file is replaced (or, with no bytes
// given, missing): everything else links to the real tree.
class BrokenAssets {
public:
    BrokenAssets(const fs::path& dir, const std::string& file,
                 std::optional<std::string> bytes = std::nullopt)
        : _root(dir / "assets") {
        fs::path real = fs::path(MOXALO_TEST_BIN_DIR) / "assets";
        link(real, _root, fs::path(file));
        if (bytes) std::ofstream(_root / file, std::ios::binary) << *bytes;
    }
    std::string flag() const { return "--assets " + _root.string(); }

private:
    // Mirrors `from` into `to`, linking every entry except those on the way to `keep`.
    static void link(const fs::path& from, const fs::path& to, const fs::path& keep) {
        fs::create_directories(to);
        auto first = keep.begin();
        for (const auto& entry : fs::directory_iterator(from)) {
            fs::path name = entry.path().filename();
            if (name == *first) {
                fs::path rest;
                for (auto it = std::next(first); it != keep.end(); ++it) rest /= *it;
                if (!rest.empty()) link(entry.path(), to / name, rest);
                continue;
            }
            fs::create_symlink(entry.path(), to / name);
        }
    }
    fs::path _root;
};

class HomeFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("moxalo-home-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Leaves the store as `launches` earlier runs would have: not a first launch,
    // that launch count, the rated flag and the language (its value).
    void launchedBefore(int launches, bool rated = false, int language = 0) {
        engine::KeyValueStore store((dir / "data" / engine::KeyValueStore::kFileName).string());
        store.setBoolForKey("fdsfffrewferferf", false);
        store.setIntegerForKey("fsdf4334t4354747y4y", launches);
        store.setBoolForKey("ffgregg3g34g", rated);
        store.setIntegerForKey("frf34345654366", language);
        ASSERT_TRUE(store.flush());
    }

    // Runs moxalo with `script` (and extra flags); returns the exit status and reads
    // the log and its dumps.
    int play(const std::string& script, const std::string& extra = "--no-host") {
        std::ofstream(dir / "script.txt") << script;
        fs::remove(dir / "log.txt");
        std::string command =
            flowhost::program() + " --headless --seed 1 --data-dir " + (dir / "data").string() +
            " --script " + (dir / "script.txt").string() + " --log " + (dir / "log.txt").string() +
            " " + extra + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        parseLog();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The nodes of dump `index` of one type, in dump order.
    std::vector<DumpNode> nodes(size_t index, const std::string& type) const {
        std::vector<DumpNode> found;
        if (index >= dumps.size()) return found;
        for (const DumpNode& node : dumps[index])
            if (node.type == type) found.push_back(node);
        return found;
    }
    size_t count(size_t index, const std::string& type) const { return nodes(index, type).size(); }
    // The first node of a type in a dump whose text is `text`.
    std::optional<DumpNode> withText(size_t index, const std::string& text) const {
        if (index < dumps.size())
            for (const DumpNode& node : dumps[index])
                if (node.text == text) return node;
        return std::nullopt;
    }
    // The first node of dump `index` whose texture path contains `part`.
    std::optional<DumpNode> withTexture(size_t index, const std::string& part) const {
        if (index < dumps.size())
            for (const DumpNode& node : dumps[index])
                if (node.texture.find(part) != std::string::npos) return node;
        return std::nullopt;
    }
    // The town map's inner container: its x is the map's scroll position.
    long mapX(size_t index) const {
        auto layouts = nodes(index, "Layout");
        return layouts.empty() ? 1 : layouts[0].x;
    }
    // The log lines written before dump `index` and after the one before it (the
    // lines after the last dump for index == dumps.size()).
    std::vector<std::string> segment(size_t index) const {
        return index < segments.size() ? segments[index] : std::vector<std::string>{};
    }
    bool segmentHas(size_t index, const std::string& line) const {
        std::vector<std::string> lines = segment(index);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The effects the audio engine was asked to play in those lines (refused ones
    // included, so a test can tell what was asked), as asset or pack paths.
    std::vector<std::string> played(size_t index) const {
        std::vector<std::string> paths;
        for (const std::string& line : segment(index)) {
            const std::string verb = "AudioEngine: playEffect ";
            if (line.rfind(verb, 0) != 0) continue;
            std::string rest = line.substr(verb.size());
            paths.push_back(rest.substr(0, rest.rfind(" id ")));
        }
        return paths;
    }
    // Lines of the whole log that start with `prefix`.
    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    bool logHas(const std::string& text) const { return log.find(text) != std::string::npos; }

    fs::path dir;
    std::string log;
    std::vector<std::string> lines;
    std::vector<Dump> dumps;
    std::vector<std::vector<std::string>> segments;  // dumps.size() + 1 of them

private:
    void parseLog() {
        log = read("log.txt");
        lines.clear();
        dumps.clear();
        segments.assign(1, {});
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
            const std::string marker = "Dump: ";
            if (line.rfind(marker, 0) != 0) {
                segments.back().push_back(line);
                continue;
            }
            std::string body = line.substr(marker.size());
            size_t indent = body.find_first_not_of(' ');
            DumpNode node;
            node.depth = int(indent / 2);
            std::istringstream words(body.substr(indent));
            words >> node.type;
            if (node.depth == 0) {
                dumps.emplace_back();
                segments.emplace_back();
            }
            std::string rest;
            std::getline(words, rest);
            int visible = 0;
            size_t box = rest.find("box=");
            if (box != std::string::npos)
                sscanf(rest.c_str() + box, "box=%ld,%ld,%ld,%ld visible=%d", &node.x, &node.y,
                       &node.w, &node.h, &visible);
            node.visible = visible != 0;
            size_t texture = rest.find(" texture=");
            size_t text = rest.find(" text=");
            if (texture != std::string::npos)
                node.texture =
                    rest.substr(texture + 9,
                                text == std::string::npos ? std::string::npos : text - texture - 9);
            if (text != std::string::npos) node.text = rest.substr(text + 6);
            if (!dumps.empty()) dumps.back().push_back(node);
        }
    }
};

}  // namespace homeflow
