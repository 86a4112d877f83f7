// The two quizzes driven through the real program: where their houses and buttons
// are at 1600 x 800 once the sparrow has taken the map to its right end, the
// targets the quiz names in its log ("<layer>: level N, C cards, the target is X"),
// the cards of a dump (each named by its animal) and the sounds of a stretch of log.
//
// A flow that must tap the target runs the program twice with the same seed: the
// first run shows the level, the second repeats the same script (so the same cards
// come) and goes on from there.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "HomeFlowFixture.h"

namespace quizflow {

using homeflow::DumpNode;
using homeflow::Point;

struct Quiz {
    const char* layer;
    Point house;
    const char* ready;          // seconds from the house tap until the cards answer
    const char* readyNow;       // the same with pronounce words off (no spoken house name)
    double nextLevel;           // seconds from a right answer to the next level
    std::vector<size_t> cards;  // levels 0 to 3
    const char* questions;      // the folder of the quiz's question lines
};
inline const Quiz kFind{"FindGameLayer",          {1232, 508}, "3.2", "1.7", 7, {5, 7, 10, 10},
                        "puzzle_house/find_game/"};
inline const Quiz kIdentify{
    "IdentifyGameLayer", {826, 574}, "4.2", "2.7", 4, {3, 5, 7, 7}, "puzzle_house/indentify_game/"};
inline constexpr Point kQuizReplay{60, 60}, kQuizClose{1540, 740};

inline Point centre(const DumpNode& node) { return {int(node.centreX()), int(node.centreY())}; }

class QuizFlow : public homeflow::HomeFlow {
protected:
    // From the town to the quiz's first level, waiting `ready` seconds after the tap.
    static std::string openQuiz(const Quiz& quiz, const std::string& ready) {
        return "wait 2.7\n" + homeflow::tap(homeflow::kSparrowRight) + "wait 0.6\n" +
               homeflow::tap(quiz.house) + "wait " + ready + "\n";
    }
    static std::string fingers(Point first, Point second, double seconds) {
        char line[96];
        snprintf(line, sizeof line, "fingers %d %d %d %d %g\n", first.x, first.y, second.x,
                 second.y, seconds);
        return line;
    }

    // The levels the quiz started, in order: (level, cards, target).
    struct Level {
        int level = 0;
        int cards = 0;
        std::string target;
    };
    std::vector<Level> levels(const Quiz& quiz) const {
        std::vector<Level> found;
        for (const std::string& line : linesStarting(std::string(quiz.layer) + ": level ")) {
            Level level;
            char target[128] = {};
            if (sscanf(line.c_str() + strlen(quiz.layer),
                       ": level %d, %d cards, the target is %127[^\n]", &level.level, &level.cards,
                       target) == 3) {
                level.target = target;
                found.push_back(level);
            }
        }
        return found;
    }
    // Whether a level of any quiz started in that stretch of log.
    bool startsLevel(size_t index) const {
        for (const std::string& line : segment(index))
            if (line.find("GameLayer: level ") != std::string::npos) return true;
        return false;
    }
    std::vector<DumpNode> cards(size_t dump) const { return nodes(dump, "AnimalCard"); }
    std::optional<DumpNode> card(size_t dump, const std::string& animal) const {
        for (const DumpNode& node : cards(dump))
            if (node.text == animal) return node;
        return std::nullopt;
    }
    // A card of the dump that is not `animal`'s.
    std::optional<DumpNode> otherCard(size_t dump, const std::string& animal) const {
        for (const DumpNode& node : cards(dump))
            if (node.text != animal) return node;
        return std::nullopt;
    }
    // The shown opacity of the card of `animal` in dump `index` (-1 when absent).
    int cardOpacity(size_t index, const std::string& animal) const {
        size_t dump = 0;
        bool started = false;
        for (const std::string& line : lines) {
            if (line.rfind("Dump: ", 0) != 0) continue;
            if (line[6] != ' ') {  // a scene's root starts the next dump
                if (started) ++dump;
                started = true;
            }
            if (dump != index || line.find(" AnimalCard ") == std::string::npos ||
                line.size() < animal.size() + 6 ||
                line.compare(line.size() - animal.size() - 6, std::string::npos,
                             " text=" + animal) != 0)
                continue;
            size_t at = line.find("opacity=");
            return at == std::string::npos ? -1 : atoi(line.c_str() + at + 8);
        }
        return -1;
    }
    // The effects asked for in a stretch of log, split by whether they sounded.
    std::vector<std::string> sounded(size_t index, bool played) const {
        std::vector<std::string> paths;
        for (const std::string& line : segment(index)) {
            const std::string verb = "AudioEngine: playEffect ";
            if (line.rfind(verb, 0) != 0) continue;
            bool refused = line.find(" id -1") != std::string::npos;
            if (refused == played) continue;
            std::string rest = line.substr(verb.size());
            paths.push_back(rest.substr(0, rest.rfind(" id ")));
        }
        return paths;
    }
    static bool anyHas(const std::vector<std::string>& paths, const std::string& part) {
        for (const std::string& path : paths)
            if (path.find(part) != std::string::npos) return true;
        return false;
    }
    // An animal's spoken name (not a group's) among the paths.
    static bool anyName(const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            if (path.find("/animals/") != std::string::npos &&
                path.find("sound_pack_") != std::string::npos &&
                path.find("group_names") == std::string::npos)
                return true;
        return false;
    }
    // Leaves pronounce words switched off in the store, after one earlier launch.
    void pronounceWordsOff() {
        launchedBefore(1);
        engine::KeyValueStore store((dir / "data" / engine::KeyValueStore::kFileName).string());
        store.setBoolForKey("fdsfsdgdrgfdgd", false);
        ASSERT_TRUE(store.flush());
    }
};

}  // namespace quizflow
