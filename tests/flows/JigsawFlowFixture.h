// Jigsaw flows: the home flow's program runs and dumps, plus what a child needs to
// play a puzzle: where the jigsaw house, the thumbnails and the buttons are, and
// for every piece of an open puzzle where it lies and where its place is. The
// places come from the puzzle's own layout file (unscrambled as the game does)
// and the silhouette's box in the dump.
//
// Scripts are built in steps: a run up to a dump tells where the pieces lie, and
// the next run repeats that script (the same seed gives the same shuffle) and goes
// on with drags to the places it read.
#pragma once

#include <json/json.h>

#include <cmath>
#include <map>
#include <set>

#include "HomeFlowFixture.h"
#include "content/JsonReadDocument.h"

namespace jigsawflow {

using homeflow::DumpNode;
using homeflow::Point;

// At 1600 x 800 with the map at its left end.
inline constexpr Point kJigsawHouse{605, 622};
// The game screen's buttons at 1600 x 800.
inline constexpr Point kPuzzleClose{1540, 740}, kPuzzleRestart{60, 740}, kHintSwitch{60, 60};
// The selection's close button and mode buttons at 1600 x 800.
inline constexpr Point kSelectionClose{1540, 740}, kNormalMode{608, 160}, kChallengeMode{992, 160};

// Thumbnail centres on the stage at 1600 x 800, by animal value (Elephant … Rabbit).
inline constexpr Point kThumbnails[7] = {{786, 620}, {545, 620}, {993, 620}, {393, 396},
                                         {645, 394}, {914, 384}, {1182, 396}};
inline const char* kAnimalNames[7] = {"Elephant", "Giraffe", "Kangaroo", "Lion",
                                      "Monkey",   "Parrot",  "Rabbit"};

struct Piece {
    std::string layer;
    double x = 0, y = 0;            // centre in the window now
    double placeX = 0, placeY = 0;  // centre of its place in the window
    long w = 0, h = 0;
    bool atPlace(double tolerance = 1.5) const {
        return std::abs(x - placeX) <= tolerance && std::abs(y - placeY) <= tolerance;
    }
};

struct Puzzle {
    std::string base;     // "jigsaw/Pattern2/Lion/"
    std::string pattern;  // "Pattern1" or "Pattern2"
    std::vector<Piece> pieces;
    const Piece* find(const std::string& layer) const {
        for (const Piece& piece : pieces)
            if (piece.layer == layer) return &piece;
        return nullptr;
    }
};

inline std::string drag(double x1, double y1, double x2, double y2, double seconds) {
    std::ostringstream out;
    out << "drag " << x1 << " " << y1 << " " << x2 << " " << y2 << " " << seconds << "\n";
    return out.str();
}

// A drag slow enough that the piece follows the finger (at most 10 pixels a frame).
inline std::string dragPiece(const Piece& piece, double toX, double toY) {
    double distance = std::hypot(toX - piece.x, toY - piece.y);
    double seconds = std::max(0.3, std::ceil(distance / 600.0 * 10) / 10);
    return drag(piece.x, piece.y, toX, toY, seconds);
}

class JigsawFlow : public homeflow::HomeFlow {
protected:
    void SetUp() override {
        HomeFlow::SetUp();
        launchedBefore(3);  // no map demonstration, no voice-pack offer
    }

    // From the home screen to the selection, opened and settled.
    static std::string openSelection() {
        return "wait 1\n" + homeflow::tap({kJigsawHouse.x, kJigsawHouse.y}) + "wait 2.2\n";
    }
    // A thumbnail tapped and the puzzle's opening animation over.
    static std::string openPuzzle(int animal) {
        return homeflow::tap(kThumbnails[animal]) + "wait 0.6\n";
    }

    // The open puzzle of dump `index` (empty when none is open).
    Puzzle puzzle(size_t index) const {
        Puzzle found;
        if (index >= dumps.size()) return found;
        const homeflow::Dump& dump = dumps[index];
        std::optional<DumpNode> silhouette;
        std::vector<DumpNode> pieces;
        bool inBoard = false;
        for (const DumpNode& node : dump) {
            if (node.type == "JigsawAnimalNode") inBoard = true;
            if (!inBoard) continue;
            if (node.type == "Sprite" && !silhouette && node.texture.rfind("jigsaw/", 0) == 0)
                silhouette = node;
            if (node.type == "JigsawPiece") pieces.push_back(node);
        }
        if (!silhouette) return found;
        found.base = silhouette->texture.substr(0, silhouette->texture.rfind('/') + 1);
        found.pattern = found.base.substr(7, 8);
        std::string folder = found.base.substr(16, found.base.size() - 17);
        Json::Value layers = layout(found.base + folder + ".json")["skins"]["default"];
        std::string boardLayer = silhouette->texture.substr(found.base.size());
        boardLayer = boardLayer.substr(0, boardLayer.size() - 4);
        const Json::Value& board = layers[boardLayer][boardLayer];
        double sx = silhouette->w / board["width"].asDouble(),
               sy = silhouette->h / board["height"].asDouble();
        for (const DumpNode& node : pieces) {
            Piece piece;
            std::string file = node.texture.substr(found.base.size());
            piece.layer = file.substr(0, file.size() - 4);
            piece.x = node.x + node.w / 2.0;
            piece.y = node.y + node.h / 2.0;
            piece.w = node.w;
            piece.h = node.h;
            const Json::Value& at = layers[piece.layer][piece.layer];
            piece.placeX = silhouette->x + at["x"].asDouble() * sx;
            piece.placeY = silhouette->y + at["y"].asDouble() * sy;
            found.pieces.push_back(piece);
        }
        return found;
    }

    // Drags for every piece not yet at its place, from the last to the first, or
    // all but `keep` of them.
    static std::string solve(const Puzzle& puzzle, size_t keep = 0) {
        std::string script;
        size_t left = puzzle.pieces.size();
        for (const Piece& piece : puzzle.pieces) {
            if (left-- <= keep) break;
            if (!piece.atPlace()) script += dragPiece(piece, piece.placeX, piece.placeY);
        }
        return script;
    }

    // The layout file of the built asset tree, unscrambled.
    static Json::Value layout(const std::string& path) {
        std::ifstream in(std::string(MOXALO_TEST_BIN_DIR) + "/assets/" + path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return Game::jsonParseScrambledData(bytes);
    }

    std::optional<DumpNode> first(size_t index, const std::string& type) const {
        auto found = nodes(index, type);
        if (found.empty()) return std::nullopt;
        return found[0];
    }
    // The text of the challenge timer in dump `index` ("" when there is none).
    std::string timer(size_t index) const {
        for (const DumpNode& node : nodes(index, "Label"))
            if (node.text.size() == 8 && node.text[2] == ':' && node.text[5] == ':')
                return node.text;
        return "";
    }
    bool timerVisible(size_t index) const {
        for (const DumpNode& node : nodes(index, "Label"))
            if (node.text.size() == 8 && node.text[2] == ':' && node.text[5] == ':')
                return node.visible;
        return false;
    }
    // How many icon buttons show in the bottom-left corner: the hint switch (one
    // of its two buttons at a time in normal mode, none in challenge mode).
    size_t hintButtonsShown(size_t index) const {
        size_t n = 0;
        for (const DumpNode& node : nodes(index, "IconButton"))
            if (node.visible && node.x < 50 && node.y < 50) ++n;
        return n;
    }
    // The log lines naming the pattern of each puzzle opened, in order.
    std::vector<std::string> patterns() const {
        std::vector<std::string> found;
        for (const std::string& line : linesStarting("JigsawAnimalNode: PATTERN"))
            found.push_back(line.substr(18));
        return found;
    }
    // How many effects of a kind the run played in total.
    size_t playedCount(const std::string& part) const {
        size_t n = 0;
        for (size_t i = 0; i <= dumps.size(); ++i)
            for (const std::string& path : played(i))
                if (path.find(part) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace jigsawflow
