// Flows through the animal browsing screens: the group viewer, the favourites
// viewer and the sound board, opened from their houses of the real program.
//
// Window points are those of a 1600 x 800 window, where the viewer's popup fills the
// window at scale 1, so its design points are window points.
#pragma once

#include <signal.h>

#include <chrono>
#include <thread>

#include "HomeFlowFixture.h"

namespace browsingflow {

using namespace homeflow;

// Houses with the map at its left end, and Animal Babies once the sparrow on the
// right has moved the map to its right end.
inline constexpr Point kSoundboardHouse{1184, 622}, kBabiesHouseAtRightEnd{1069, 194};

// The group viewer's controls.
inline constexpr Point kGroupClose{1284, 740}, kGroupNext{1284, 400}, kGroupPrev{313, 400},
    kGroupFavorite{1088, 63}, kGroupAudio{504, 63}, kGroupLock{700, 63}, kGroupSlideshow{894, 63},
    kGroupNextGroup{1284, 63}, kPicture{791, 406};
// The favourites viewer's controls.
inline constexpr Point kFavoritesClose{1540, 740}, kFavoritesNext{1540, 60}, kFavoritesPrev{60, 60},
    kFavoritesFavorite{1120, 60}, kFavoritesLock{800, 60};

// The viewers' icon buttons in the order the dump lists them.
enum class ViewerButton {
    Close,
    Next,
    Prev,
    Favorite,
    NotFavorite,
    Audio,
    AudioOff,
    Lock,
    Unlock,
    SlideshowOn,  // the group viewer only
    SlideshowOff,
};

// Store keys of the settings the parents' screen will change.
inline constexpr const char* kPronounceWordsKey = "fdsfsdgdrgfdgd";
inline constexpr const char* kShowTitlesKey = "gdgdfdg444";
inline constexpr const char* kSlideshowKey = "g5576556u8hh";
inline constexpr const char* kFavoriteKeyPrefix = "gfgdgrgg54sdd";

inline std::string wait(double seconds) {
    std::ostringstream out;
    out << "wait " << seconds << "\n";
    return out.str();
}
inline std::string drag(Point from, Point to, double seconds) {
    std::ostringstream out;
    out << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << seconds
        << "\n";
    return out.str();
}
// After the welcome prompt, a tap on the house and its screen fully open.
inline std::string openHouse(Point house) { return wait(3) + tap(house) + wait(2); }

class BrowsingFlow : public HomeFlow {
protected:
    void SetUp() override {
        HomeFlow::SetUp();
        launchedBefore(1);
    }

    void setStoreBool(const std::string& key, bool value) {
        engine::KeyValueStore store((dir / "data" / engine::KeyValueStore::kFileName).string());
        store.setBoolForKey(key, value);
        ASSERT_TRUE(store.flush());
    }
    bool storeBool(const std::string& key) {
        engine::KeyValueStore store((dir / "data" / engine::KeyValueStore::kFileName).string());
        return store.getBoolForKey(key, false);
    }

    // The animals' own calls, and their spoken names (in any language's pack),
    // asked for in a segment.
    std::vector<std::string> calls(size_t index) const {
        std::vector<std::string> found;
        for (const std::string& path : played(index))
            if (path.find("/voice/") != path.npos) found.push_back(path);
        return found;
    }
    std::vector<std::string> names(size_t index) const {
        std::vector<std::string> found;
        for (const std::string& path : played(index))
            if (path.find("sound_pack_") != path.npos && path.find("/animals/") != path.npos &&
                path.find("/group_names/") == path.npos)
                found.push_back(path);
        return found;
    }

    // The viewer's node (AnimalGroupLayer or FavoritesLayer) in a dump, if open.
    std::optional<DumpNode> viewer(size_t index, const std::string& type) const {
        auto found = nodes(index, type);
        if (found.empty()) return std::nullopt;
        return found.front();
    }
    // The nodes below the first node of `type` in a dump (its subtree), with the
    // depth of that node.
    std::vector<DumpNode> subtree(size_t index, const std::string& type, int* depth) const {
        std::vector<DumpNode> found;
        *depth = -1;
        if (index >= dumps.size()) return found;
        for (const DumpNode& node : dumps[index]) {
            if (*depth < 0) {
                if (node.type == type) *depth = node.depth;
                continue;
            }
            if (node.depth <= *depth) break;
            found.push_back(node);
        }
        return found;
    }
    // The viewer's own icon buttons, in creation order (children of its popup).
    std::vector<DumpNode> viewerButtons(size_t index, const std::string& type) const {
        int depth = 0;
        std::vector<DumpNode> buttons;
        for (const DumpNode& node : subtree(index, type, &depth))
            if (node.type == "IconButton" && node.depth == depth + 2) buttons.push_back(node);
        return buttons;
    }
    bool shown(size_t index, const std::string& type, ViewerButton button) const {
        auto buttons = viewerButtons(index, type);
        size_t at = size_t(button);
        return at < buttons.size() && buttons[at].visible;
    }
    // The title shown by the viewer (empty when hidden or absent).
    std::string title(size_t index, const std::string& type) const {
        int depth = 0;
        for (const DumpNode& node : subtree(index, type, &depth))
            if (node.type == "LocLabel") return node.visible ? node.text : "";
        return "";
    }

    // A copy of the built asset tree (links to its files) without `missing`.
    fs::path assetsWithout(const std::vector<std::string>& missing) {
        fs::path from = fs::path(MOXALO_TEST_BIN_DIR) / "assets", to = dir / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            std::string name = fs::relative(entry.path(), from).string();
            if (entry.is_directory())
                fs::create_directories(to / name);
            else if (std::find(missing.begin(), missing.end(), name) == missing.end())
                fs::create_symlink(entry.path(), to / name);
        }
        return to;
    }

    // Runs the program on `script` and kills it (SIGKILL) as soon as the log holds
    // `marker`, as a child or the system might; returns whether the marker came.
    bool playAndKillAt(const std::string& script, const std::string& marker) {
        std::ofstream(dir / "script.txt") << script;
        fs::remove(dir / "log.txt");
        std::string command = "exec " + std::string(MOXALO_TEST_BIN_DIR) +
                              "/bin/moxalo --headless --seed 1 --no-host --data-dir " +
                              (dir / "data").string() + " --script " +
                              (dir / "script.txt").string() + " --log " +
                              (dir / "log.txt").string() + " 2>/dev/null";
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool seen = false;
        for (int i = 0; i < 3000 && !seen; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            seen = read("log.txt").find(marker) != std::string::npos;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        return seen;
    }
};

}  // namespace browsingflow
