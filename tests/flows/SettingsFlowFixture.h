// The settings screen and its language popup driven through the real program at
// 1600 x 800: where their controls are, how to get there from the start, what the
// store holds afterwards, and a run that is killed right after a change.
#pragma once

#include <signal.h>

#include <chrono>
#include <thread>

#include "HomeFlowFixture.h"

namespace settingsflow {

using namespace homeflow;

// The language menu and the switches (two columns by two rows).
inline constexpr Point kLanguages{151, 600}, kPronounce{353, 600}, kTitles{151, 428},
    kSlideShow{353, 428};
// The social row, left to right.
inline constexpr Point kFacebook{55, 255}, kTwitter{155, 255}, kGoogle{255, 255}, kEmail{355, 255},
    kWebsite{455, 255}, kRate{555, 255};
inline constexpr Point kBubble{600, 60}, kSuggest{110, 160};
// The language popup's close button, on its panel's top-left corner.
inline constexpr Point kPopupClose{450, 650};

// The first rows of the popup as it opens (Arabic, German, English, Spanish,
// French are wholly in view).
enum Row { kArabicRow = 0, kGermanRow, kEnglishRow, kSpanishRow, kFrenchRow };
inline int rowY(Row row) { return int(579.5 - 76.8 * int(row)); }
// The left half (radio, flag, name), the Download button, and the empty part of
// the right half between them.
inline Point rowName(Row row) { return {600, rowY(row)}; }
inline Point rowDownload(Row row) { return {980, rowY(row)}; }
inline Point rowRightHalf(Row row) { return {840, rowY(row)}; }

// Store keys of the switches and the language.
inline constexpr const char* kPronounceKey = "fdsfsdgdrgfdgd";
inline constexpr const char* kTitlesKey = "gdgdfdg444";
inline constexpr const char* kSlideShowKey = "g5576556u8hh";
inline constexpr const char* kLanguageKey = "frf34345654366";
inline constexpr const char* kRatedKey = "ffgregg3g34g";

// A nine-slice picture of a switch, as the dump names it.
inline constexpr const char* kSwitchOn = "settings_screen/not_selected.png";
inline constexpr const char* kSwitchOff = "settings_screen/selected.png";

class SettingsFlow : public HomeFlow {
protected:
    // From the start to the settled settings screen.
    static std::string enterSettings() {
        return "wait 1\n" + press(kSettingsButton, 3.0) + "wait 0.7\n";
    }
    // The popup, fully open.
    static std::string openLanguages() { return tap(kLanguages) + "wait 0.4\n"; }

    engine::KeyValueStore store() const {
        return engine::KeyValueStore((dir / "data" / engine::KeyValueStore::kFileName).string());
    }

    // The picture of the visible switch button at `p` in dump `index` ("" when none).
    std::string switchAt(size_t index, Point p) const {
        if (index >= dumps.size()) return "";
        const Dump& dump = dumps[index];
        for (size_t i = 0; i < dump.size(); ++i) {
            const DumpNode& n = dump[i];
            if (n.type != "SettingsButton" || !n.visible || p.x < n.x || p.x > n.x + n.w ||
                p.y < n.y || p.y > n.y + n.h)
                continue;
            for (size_t j = i + 1; j < dump.size() && dump[j].depth > n.depth; ++j)
                if (dump[j].visible && !dump[j].texture.empty()) return dump[j].texture;
        }
        return "";
    }
    bool switchShows(size_t index, Point p, const char* picture) const {
        return switchAt(index, p).find(picture) != std::string::npos;
    }

    // The nodes below the first node of `type` in dump `index` (its subtree).
    std::vector<DumpNode> subtree(size_t index, const std::string& type, size_t nth = 0) const {
        std::vector<DumpNode> found;
        if (index >= dumps.size()) return found;
        const Dump& dump = dumps[index];
        for (size_t i = 0; i < dump.size(); ++i) {
            if (dump[i].type != type || nth-- != 0) continue;
            for (size_t j = i + 1; j < dump.size() && dump[j].depth > dump[i].depth; ++j)
                found.push_back(dump[j]);
            break;
        }
        return found;
    }

    // Where the subtree of the `nth` node of `type` lies in dump `index`: the node's
    // position, and one past its last descendant (both 0 when there is none).
    std::pair<size_t, size_t> span(size_t index, const std::string& type, size_t nth = 0) const {
        if (index >= dumps.size()) return {0, 0};
        const Dump& dump = dumps[index];
        for (size_t i = 0; i < dump.size(); ++i) {
            if (dump[i].type != type || nth-- != 0) continue;
            size_t end = i + 1;
            while (end < dump.size() && dump[end].depth > dump[i].depth) ++end;
            return {i, end};
        }
        return {0, 0};
    }
    // The opacity of node `node` of dump `index`, read from its dump line.
    int opacityOf(size_t index, size_t node) const {
        size_t dump = 0, at = 0;
        for (const std::string& line : lines) {
            if (line.rfind("Dump: ", 0) != 0) continue;
            if (line.rfind("Dump: Scene", 0) == 0 && at != 0) {
                ++dump;
                at = 0;
            }
            if (dump == index && at == node) {
                size_t o = line.find(" opacity=");
                return o == std::string::npos ? -1 : std::stoi(line.substr(o + 9));
            }
            ++at;
        }
        return -1;
    }

    // Runs `script` and kills the program (SIGKILL) as soon as the log shows
    // `marker`; the script should go on waiting after it.
    void playAndKill(const std::string& script, const std::string& marker,
                     const std::string& extra = "--no-host") {
        std::ofstream(dir / "script.txt") << script;
        fs::remove(dir / "log.txt");
        std::string command =
            std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo --headless --seed 1 --data-dir " +
            (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --log " +
            (dir / "log.txt").string() + " " + extra + " 2>/dev/null & echo $! >" +
            (dir / "pid.txt").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        pid_t pid = std::stoi(read("pid.txt"));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (read("log.txt").find(marker) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(pid, SIGKILL);
        for (int i = 0; i < 1000 && kill(pid, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_NE(read("log.txt").find(marker), std::string::npos) << "never saw " << marker;
    }
};

}  // namespace settingsflow
