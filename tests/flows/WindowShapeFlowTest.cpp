// The real program in a real window, made 1000 x 500, 800 x 800 and fullscreen as a
// window manager would: every home-screen control is inside the window and answers
// a mouse click at the place it is drawn. Needs a display (scripts/test runs these
// under Xvfb when it is installed).
#include <cmath>
#include <regex>
#include <set>

#include "flows/WindowFlowFixture.h"

namespace {

using homeflow::DumpNode;

// How the scene sits in the window, from the host's "Host: window ..." line.
struct Fit {
    double windowW = 0, windowH = 0, drawableW = 0, drawableH = 0, sceneW = 0, sceneH = 0;
    // The window point (top-left origin) where scene point x,y (bottom-left) is drawn.
    std::pair<int, int> windowPoint(double x, double y) const {
        double scale = std::min(drawableW / sceneW, drawableH / sceneH);
        double left = (drawableW - sceneW * scale) / 2, top = (drawableH - sceneH * scale) / 2;
        return {int(std::lround((left + x * scale) * windowW / drawableW)),
                int(std::lround((top + (sceneH - y) * scale) * windowH / drawableH))};
    }
};

class WindowShapeFlowTest : public windowflow::WindowFlow {
protected:
    void SetUp() override {
        WindowFlow::SetUp();
        if (!IsSkipped()) launchedBefore(1);
    }
    int playWindowed(const std::string& script) {
        return WindowFlow::playWindowed(script, "--no-host --window 1600x800");
    }
    // The fits the host logged, in order, and for each dump the fit it was drawn with.
    std::vector<Fit> fits(std::vector<Fit>* perDump = nullptr) const {
        std::vector<Fit> found;
        static const std::regex line(
            "Host: window (\\d+)x(\\d+), drawable (\\d+)x(\\d+), scene (\\d+)x(\\d+).*");
        std::istringstream in(log);
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (std::regex_match(text, m, line))
                found.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                                 std::stod(m[5]), std::stod(m[6])});
            else if (perDump && text.rfind("Dump: ", 0) == 0 && text.size() > 6 && text[6] != ' ' &&
                     !found.empty())
                perDump->push_back(found.back());
        }
        return found;
    }
};

// The shapes a window manager gives, as script lines.
const std::vector<std::string> kShapes = {"window 1000 500", "window 800 800", "window fullscreen"};

// Parses the dumps of the log the way the flows do.
std::vector<homeflow::Dump> dumpsOf(const std::string& log) {
    std::vector<homeflow::Dump> all;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Dump: ", 0) != 0) continue;
        std::string body = line.substr(6);
        size_t indent = body.find_first_not_of(' ');
        DumpNode node;
        node.depth = int(indent / 2);
        std::istringstream words(body.substr(indent));
        words >> node.type;
        std::string rest;
        std::getline(words, rest);
        int visible = 0;
        size_t box = rest.find("box=");
        if (box != std::string::npos)
            sscanf(rest.c_str() + box, "box=%ld,%ld,%ld,%ld visible=%d", &node.x, &node.y, &node.w,
                   &node.h, &visible);
        node.visible = visible != 0;
        size_t texture = rest.find(" texture=");
        if (texture != std::string::npos) node.texture = rest.substr(texture + 9);
        if (node.depth == 0) all.emplace_back();
        if (!all.empty()) all.back().push_back(node);
    }
    return all;
}

const DumpNode* find(const homeflow::Dump& dump, const std::string& type,
                     const std::string& texture = "") {
    for (const DumpNode& node : dump)
        if (node.type == type && node.texture.find(texture) != std::string::npos) return &node;
    return nullptr;
}

bool has(const homeflow::Dump& dump, const std::string& type) { return find(dump, type); }

TEST_F(WindowShapeFlowTest, EveryHomeControlIsInsideTheWindowAndAnswersAClickWhereItIsDrawn) {
    // First the layouts: where each control is drawn in each shape.
    std::string measure = "until node HomeScene 20\n";
    for (const std::string& shape : kShapes) measure += shape + "\nwait 0.5\ndump\n";
    ASSERT_EQ(playWindowed(measure + "quit\n"), 0) << read("stderr.txt");
    std::vector<homeflow::Dump> layouts = dumpsOf(log);
    std::vector<Fit> fitted;
    fits(&fitted);
    ASSERT_EQ(layouts.size(), kShapes.size()) << log;
    ASSERT_EQ(fitted.size(), kShapes.size()) << log;

    for (size_t s = 0; s < kShapes.size(); ++s) {
        SCOPED_TRACE(kShapes[s]);
        const homeflow::Dump& home = layouts[s];
        const Fit& fit = fitted[s];
        // Laid out for the window's own shape, so nothing is scaled or banded.
        EXPECT_EQ(fit.sceneW, fit.drawableW);
        EXPECT_EQ(fit.sceneH, fit.drawableH);
        if (s == 0) {
            EXPECT_EQ(fit.windowW, 1000) << "the window took the size asked for";
        }
        if (s == 1) {
            EXPECT_GE(fit.windowW, 1066) << "narrower than 4:3, the window widens";
        }
        const DumpNode* close = find(home, "IconButton", "close_normal");
        const DumpNode* settings = find(home, "IconButton", "setting_normal");
        const DumpNode* newGame = find(home, "NewGameButton");
        const DumpNode* animals = find(home, "Sprite", "houses/Animals");
        ASSERT_TRUE(close && settings && newGame && animals) << log;
        for (const DumpNode* control : {close, settings, newGame, animals}) {
            EXPECT_GE(control->x, 0) << control->type << " " << control->texture;
            EXPECT_GE(control->y, 0) << control->type << " " << control->texture;
            EXPECT_LE(control->x + control->w, long(fit.sceneW)) << control->texture;
            EXPECT_LE(control->y + control->h, long(fit.sceneH)) << control->texture;
        }
        EXPECT_LT(settings->x + settings->w, close->x) << "the corner buttons overlap";

        // Then a click on each at its drawn place, one run each.
        auto clickAt = [&](const DumpNode* node) {
            auto [x, y] = fit.windowPoint(node->centreX(), node->centreY());
            return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        };
        const std::string start = "until node HomeScene 20\n" + kShapes[s] + "\nwait 0.5\n";
        ASSERT_EQ(playWindowed(start + clickAt(close) + "wait 1\ndump\nquit\n"), 0) << log;
        std::vector<homeflow::Dump> seen = dumpsOf(log);
        ASSERT_EQ(seen.size(), 1u) << log;
        EXPECT_TRUE(has(seen[0], "MoreAppsLayer") || has(seen[0], "RateUsLayer") ||
                    has(seen[0], "RequestReviewLayer"))
            << "close: the goodbye popup";
        // A house opens its screen over the home screen.
        ASSERT_EQ(playWindowed(start + clickAt(animals) + "wait 2.5\ndump\nquit\n"), 0) << log;
        seen = dumpsOf(log);
        ASSERT_EQ(seen.size(), 1u) << log;
        std::set<std::string> before, after;
        for (const DumpNode& node : home)
            if (node.depth == 2) before.insert(node.type);
        for (const DumpNode& node : seen[0])
            if (node.depth == 2 && !before.count(node.type)) after.insert(node.type);
        EXPECT_FALSE(after.empty()) << "the animals house opened nothing\n" << log;
        // Settings and new game: a short click asks to hold them longer.
        for (const DumpNode* control : {settings, newGame}) {
            ASSERT_EQ(playWindowed(start + clickAt(control) + "wait 0.8\ndump\nquit\n"), 0);
            seen = dumpsOf(log);
            ASSERT_EQ(seen.size(), 1u) << log;
            EXPECT_TRUE(has(seen[0], "WarningMessageBox")) << control->type << "\n" << log;
        }
    }
}

TEST_F(WindowShapeFlowTest, AMessageOpenWhileTheWindowChangesFollowsItAndClicksLandOnIt) {
    // The hold-longer message covers the home screen when the window changes: the
    // message and the home screen under it are laid out for the new window at
    // once, and the message's close button answers where it is drawn now.
    std::string script =
        "until node HomeScene 20\nwait 0.3\nclick 1411 60\nwait 0.8\ndump\n"
        "window 1200 800\nwait 0.5\ndump\nquit\n";
    ASSERT_EQ(playWindowed(script), 0) << read("stderr.txt");
    std::vector<homeflow::Dump> seen = dumpsOf(log);
    std::vector<Fit> fitted = fits();
    ASSERT_EQ(seen.size(), 2u) << log;
    ASSERT_TRUE(has(seen[1], "WarningMessageBox")) << log;
    const Fit& fit = fitted.back();
    EXPECT_EQ(fit.sceneW, 1200) << "laid out for the window with the message open";
    EXPECT_EQ(fit.drawableW, 1200);
    // The message's close button: the last IconButton of the dump, centred.
    const DumpNode* close = nullptr;
    for (const DumpNode& node : seen[1])
        if (node.type == "IconButton") close = &node;
    ASSERT_TRUE(close);
    auto [x, y] = fit.windowPoint(close->centreX(), close->centreY());
    EXPECT_LT(x, 1200) << "inside the narrower window";
    std::string second =
        "until node HomeScene 20\nwait 0.3\nclick 1411 60\nwait 0.8\n"
        "window 1200 800\nwait 0.5\nclick " +
        std::to_string(x) + " " + std::to_string(y) + "\nwait 1\ndump\nwait 0.5\nquit\n";
    ASSERT_EQ(playWindowed(second), 0) << read("stderr.txt");
    seen = dumpsOf(log);
    ASSERT_EQ(seen.size(), 1u) << log;
    EXPECT_FALSE(has(seen[0], "WarningMessageBox")) << "the click closed the message\n" << log;
    EXPECT_EQ(fits().back().sceneW, 1200) << log;
}

}  // namespace
