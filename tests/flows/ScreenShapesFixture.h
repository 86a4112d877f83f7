// The screens a child can reach and the checks every one of them must pass at any
// window shape (ScreenShapesFlowTest headless, ShapeResizeFlowTest in a window):
// the background covers the scene, no control is cut by its edge, no two controls
// of the screen lie over each other, and the animals and pieces are inside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace screenshapes {

// One node of a dump, with what the checks need of its place in the tree.
struct Seen {
    int depth = 0;
    std::string type, texture, skeleton;
    double x = 0, y = 0, w = 0, h = 0;
    bool shown = false;  // it and every node above it visible, not transparent
    int parent = -1;     // index of the node above it
};

inline std::vector<Seen> lastDump(const std::string& log) {
    std::vector<Seen> nodes;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Dump: ", 0) != 0) continue;
        std::string body = line.substr(6);
        size_t indent = body.find_first_not_of(' ');
        Seen node;
        node.depth = int(indent / 2);
        if (node.depth == 0) nodes.clear();
        std::istringstream words(body.substr(indent));
        words >> node.type;
        std::string rest;
        std::getline(words, rest);
        int visible = 0, opacity = 0;
        long x = 0, y = 0, w = 0, h = 0;
        size_t box = rest.find("box=");
        if (box != std::string::npos)
            sscanf(rest.c_str() + box, "box=%ld,%ld,%ld,%ld visible=%d opacity=%d", &x, &y, &w, &h,
                   &visible, &opacity);
        node.x = double(x), node.y = double(y), node.w = double(w), node.h = double(h);
        auto field = [&rest](const std::string& key) {
            size_t at = rest.find(" " + key + "=");
            if (at == std::string::npos) return std::string();
            size_t start = at + key.size() + 2, end = rest.find(' ', start);
            return rest.substr(start, end == std::string::npos ? end : end - start);
        };
        node.texture = field("texture");
        node.skeleton = field("skeleton");
        for (int i = int(nodes.size()) - 1; i >= 0; --i)
            if (nodes[size_t(i)].depth == node.depth - 1) {
                node.parent = i;
                break;
            }
        node.shown =
            visible && opacity > 0 && (node.parent < 0 || nodes[size_t(node.parent)].shown);
        nodes.push_back(node);
    }
    return nodes;
}

inline bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A control: what a child taps, or a card or piece that must stay clear of them.
// The viewers' animal picture is a button too, but it is the content the other
// buttons lie on.
inline bool isControl(const Seen& node) {
    if (node.texture.rfind("textures/animals/", 0) == 0) return false;
    return endsWith(node.type, "Button") || endsWith(node.type, "Btn") ||
           node.type == "AnimalCard" || node.type == "JigsawPiece";
}

// Content that scrolls past the window's edge by design (the town map, lists).
inline bool scrolls(const Seen& node) {
    return node.type.find("ScrollView") != std::string::npos || node.type == "TownMapLayer" ||
           node.type.find("ListView") != std::string::npos;
}

struct ScreenCase {
    const char* name;
    int launches;  // earlier launches: which goodbye popup the close button opens
    std::vector<std::string> steps;
    const char* root;  // the screen's class in the dump
    // The class of the nodes that must cover the window between them (a picture,
    // its mirrored wings or the town's three slices; a popup's dimming layer).
    const char* background;
    const char* inside;  // animals or pieces that must lie inside the window ("": none)
    // A control drawn past the window's edge by the 2:1 design itself (the settings
    // bubble reaches past the left edge), left out of the edge check.
    const char* overhangs = "";
    // False for the host's own dialog: its buttons are plain boxes (`inside` checks
    // them).
    bool controls = true;
};

inline const std::vector<std::string> kToQuizzes = {"tap node sparrow", "wait 1.5"};
inline const std::vector<std::string> kToSettings = {"press node setting_normal 3.5", "wait 2"};
inline const std::vector<std::string> kToJigsaw = {"tap node \"houses/Puzzle 3\"", "wait 2.5"};
inline const std::vector<std::string> kToFun = {"tap node animal_fun_house/home.json", "wait 3.5"};
inline const std::vector<std::string> kMapMoved = {"drag 700 700 300 700 0.5", "wait 2"};

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<ScreenCase>& screens() {
    auto puzzle = [](const char* name, const std::string& thumbnail) {
        return ScreenCase{name,
                          1,
                          kToJigsaw + std::vector<std::string>{"tap node " + thumbnail, "wait 1.5"},
                          "JigsawGameLayer",
                          "Sprite",
                          "JigsawPiece"};
    };
    auto play = [](const char* name, const std::string& menuAnimal) {
        return ScreenCase{name,
                          1,
                          kToFun + std::vector<std::string>{"tap node " + menuAnimal, "wait 2"},
                          "AnimalFunGameLayer",
                          "Sprite",
                          "SkeletonNode"};
    };
    static const std::vector<ScreenCase> table = {
        {"Home", 1, {}, "HomeScene", "Sprite", ""},
        {"GroupViewer",
         1,
         {"tap node houses/Birds.png", "wait 2.5"},
         "AnimalGroupLayer",
         "AnimalGroupLayer",
         ""},
        {"Favourites", 1,
         std::vector<std::string>{"tap node houses/Birds.png", "wait 2.5",
                                  "tap node not-favorite_normal", "wait 1.2", "key back",
                                  "wait 1"} +
             kMapMoved + std::vector<std::string>{"tap node houses/Favorite.png", "wait 2.5"},
         "FavoritesLayer", "FavoritesLayer", ""},
        {"Soundboard", 1,
         kMapMoved + std::vector<std::string>{"tap node \"houses/Puzzle 2\"", "wait 2.5"},
         "SoundboardLayer", "SoundboardLayer", ""},
        {"IdentifyQuiz", 1,
         kToQuizzes + std::vector<std::string>{"tap node \"houses/Puzzle 1\"", "wait 3"},
         "IdentifyGameLayer", "Sprite", ""},
        {"FindQuiz", 1,
         kToQuizzes + std::vector<std::string>{"tap node \"houses/Puzzle 4\"", "wait 3"},
         "FindGameLayer", "Sprite", ""},
        {"JigsawSelection", 1, kToJigsaw, "JigsawSelectionLayer", "Sprite", ""},
        // Each of the seven puzzles: their pieces differ in size and number.
        puzzle("JigsawPuzzleGiraffe", "giraffe_thumb"),
        puzzle("JigsawPuzzleElephant", "elephant_thumb"),
        puzzle("JigsawPuzzleKangaroo", "kangaroo_thumb"),
        puzzle("JigsawPuzzleLion", "lion_thumb"),
        puzzle("JigsawPuzzleMonkey", "monkey_thumb"),
        puzzle("JigsawPuzzleParrot", "parrot_thumb"),
        puzzle("JigsawPuzzleRabbit", "rabbit_thumb"),
        {"AnimalFunMenu", 1, kToFun, "AnimalFunSelectionLayer", "Sprite", "SkeletonNode"},
        // Each of the seven animals at play.
        play("AnimalFunPlayGiraffe", "menu_screen/Giraffe.json"),
        play("AnimalFunPlayElephant", "menu_screen/elephant.json"),
        play("AnimalFunPlayKangaroo", "menu_screen/kangaroo.json"),
        play("AnimalFunPlayLion", "menu_screen/Lion.json"),
        play("AnimalFunPlayMonkey", "menu_screen/Monkey.json"),
        play("AnimalFunPlayParrot", "menu_screen/Perrot.json"),
        play("AnimalFunPlayRabbit", "menu_screen/Rabbit.json"),
        {"Settings", 1, kToSettings, "SettingsScene", "Sprite", "", "qui_1.png"},
        {"LanguageList", 1,
         kToSettings + std::vector<std::string>{"tap node settings_screen/language.png", "wait 1"},
         "LanguagesLayer", "LanguagesLayer", ""},
        {"MoreAppsGoodbye",
         1,
         {"tap node close_normal", "wait 1.5"},
         "MoreAppsLayer",
         "Sprite",
         ""},
        {"ReviewGoodbye",
         3,
         {"tap node close_normal", "wait 1.5"},
         "RequestReviewLayer",
         "RequestReviewLayer",
         ""},
        {"RateUsGoodbye",
         6,
         {"tap node close_normal", "wait 1.5"},
         "RateUsLayer",
         "RateUsLayer",
         ""},
    };
    return table;
}

struct Shape {
    int width, height;
};
inline const Shape kShapes[] = {{1024, 768}, {1280, 800}, {1600, 800}, {2340, 1080}, {2560, 1080}};

// The script lines that open `screen` from a home screen that has just appeared.
inline std::string openScript(const ScreenCase& screen) {
    std::string script = "wait 3\n";
    for (const std::string& step : screen.steps) script += step + "\n";
    return script;
}

// The window's edges a phone's corners or a browser's bars cover (scene pixels).
struct Margins {
    double top = 0, right = 0, bottom = 0, left = 0;
};

// Checks the last dump in `log`, a scene of W x H, for `screen`: the background
// covers all of it, the controls, animals and pieces keep inside `margins`.
inline void checkScreen(const std::string& log, const ScreenCase& screen, double W, double H,
                        const Margins& margins = {}) {
    std::vector<Seen> nodes = lastDump(log);
    const double slack = 1;

    // The screen: the last node of its class, and everything under it.
    size_t root = nodes.size();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].type == screen.root) root = i;
    ASSERT_LT(root, nodes.size()) << screen.root << " is not open\n" << log;
    std::vector<size_t> subtree{root};
    for (size_t i = root + 1; i < nodes.size() && nodes[i].depth > nodes[root].depth; ++i)
        subtree.push_back(i);

    // Full-height pieces of the background, side by side, must span the width.
    std::vector<std::pair<double, double>> spans;
    for (size_t i : subtree) {
        const Seen& n = nodes[i];
        if (n.type == screen.background && n.shown && n.y <= slack && n.y + n.h >= H - slack)
            spans.emplace_back(n.x, n.x + n.w);
    }
    std::sort(spans.begin(), spans.end());
    double reached = 0;
    for (const auto& [from, to] : spans)
        if (from <= reached + slack) reached = std::max(reached, to);
    EXPECT_GE(reached, W - slack) << "the " << screen.background
                                  << " pieces leave the window uncovered from x = " << reached;

    auto inside = [&](const Seen& n) {
        return n.x >= margins.left - slack && n.y >= margins.bottom - slack &&
               n.x + n.w <= W - margins.right + slack && n.y + n.h <= H - margins.top + slack;
    };
    std::vector<size_t> controls;
    for (size_t i : subtree) {
        const Seen& n = nodes[i];
        if (!n.shown || !isControl(n) || n.w <= 0 || n.h <= 0) continue;
        bool nested = false;  // a control inside a control, or inside scrolling content
        for (int at = n.parent; at >= 0 && size_t(at) != root; at = nodes[size_t(at)].parent)
            if (isControl(nodes[size_t(at)]) || scrolls(nodes[size_t(at)])) nested = true;
        if (!nested) controls.push_back(i);
    }
    if (screen.controls) {
        EXPECT_FALSE(controls.empty()) << "the screen shows no control";
    }
    auto name = [&nodes](size_t i) { return nodes[i].type + " " + nodes[i].texture; };
    for (size_t i : controls) {
        const Seen& n = nodes[i];
        if (*screen.overhangs && n.texture.find(screen.overhangs) != std::string::npos) continue;
        EXPECT_TRUE(inside(n)) << name(i) << " at " << n.x << "," << n.y << " " << n.w << "x" << n.h
                               << " is cut by the window's edge or lies in its margin";
    }
    for (size_t a = 0; a < controls.size(); ++a)
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const Seen &p = nodes[controls[a]], &q = nodes[controls[b]];
            double across = std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
            double up = std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
            EXPECT_FALSE(across > slack && up > slack)
                << name(controls[a]) << " at " << p.x << "," << p.y << " and " << name(controls[b])
                << " at " << q.x << "," << q.y << " overlap";
        }

    if (*screen.inside) {
        size_t checked = 0;
        for (size_t i : subtree) {
            const Seen& n = nodes[i];
            // The menu's scenery is a skeleton too, and a background may be cut.
            if (!n.shown || n.type != screen.inside ||
                n.skeleton.find("/bg.json") != std::string::npos)
                continue;
            ++checked;
            EXPECT_TRUE(inside(n)) << n.type << " " << n.skeleton << " at " << n.x << "," << n.y
                                   << " " << n.w << "x" << n.h << " reaches past the window";
        }
        EXPECT_GT(checked, 0u) << "no " << screen.inside << " shown";
    }
}

}  // namespace screenshapes
