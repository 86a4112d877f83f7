// Every screen in a real window resized live between the five shapes. The screen
// is opened after the window became 4:3 (so it is laid out for that window) and
// then the window goes through the other shapes while it stays open: at each one
// the open screen, what lies under it and its popups are laid out again for the
// window, without being opened again, and every check of ScreenShapesFixture.h
// holds in the scene drawn. The voice-pack offer, drawn in the window by the host,
// is one of the screens. Needs a display.
#include <regex>

#include "flows/ScreenShapesFixture.h"
#include "flows/WindowFlowFixture.h"

namespace {

using screenshapes::ScreenCase;

// The screens of the table, and the host's voice-pack offer of a first start in
// Arabic (its panel and buttons are the boxes that must stay inside).
const std::vector<ScreenCase>& cases() {
    static const std::vector<ScreenCase> all = [] {
        std::vector<ScreenCase> list = screenshapes::screens();
        list.push_back({"VoicePackOffer",
                        0,
                        {"until node WindowDialog 20", "wait 0.5"},
                        "WindowDialog",
                        "WindowDialog",
                        "LayerColor",
                        "",
                        false});
        return list;
    }();
    return all;
}

struct Fit {
    int windowW, windowH, drawableW, drawableH, sceneW, sceneH;
    double scale;
};

class ShapeResizeFlowTest : public windowflow::WindowFlow,
                            public ::testing::WithParamInterface<size_t> {};

// The PNG's width and height, from its header.
std::pair<long, long> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&bytes](size_t at) {
        return long((unsigned char)bytes[at]) << 24 | long((unsigned char)bytes[at + 1]) << 16 |
               long((unsigned char)bytes[at + 2]) << 8 | long((unsigned char)bytes[at + 3]);
    };
    return {word(16), word(20)};
}

TEST_P(ShapeResizeFlowTest, EveryOpenScreenIsLaidOutAgainAtEachShapeWithItsChecksHolding) {
    const ScreenCase& screen = cases()[GetParam()];
    if (screen.launches > 0) launchedBefore(screen.launches);
    const bool offer = std::string(screen.root) == "WindowDialog";
    // The offer comes on a first start in Arabic with the host up; the rest as
    // the headless flows run them.
    std::string flags = offer ? "--language ar --window 1600x800" : "--no-host --window 1600x800";
    // The home screen is laid out for the 4:3 window before the screen opens.
    std::string script = "until node HomeScene 20\nwindow 1024 768\nwait 0.5\n";
    script += screenshapes::openScript(screen).substr(std::string("wait 3\n").size()) + "dump\n";
    const screenshapes::Shape later[] = {{2560, 1080}, {1280, 800}, {2340, 1080}, {1600, 800}};
    for (size_t i = 0; i < std::size(later); ++i)
        script += "window " + std::to_string(later[i].width) + " " +
                  std::to_string(later[i].height) + "\nwait 0.5\ndump\nscreenshot " +
                  (dir / ("shot-" + std::to_string(i) + ".png")).string() + "\n";
    ASSERT_EQ(playWindowed("wait 2.5\n" + script + "quit\n", flags), 0) << read("stderr.txt");

    // The log cut at each dump, with the fit the host logged last before it.
    static const std::regex fitLine(
        "Host: window (\\d+)x(\\d+), drawable (\\d+)x(\\d+), scene (\\d+)x(\\d+) at scale "
        "([0-9.]+).*");
    std::vector<std::pair<Fit, std::string>> drawn;
    Fit fit{};
    std::string current;
    bool inDump = false;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        bool dumpLine = line.rfind("Dump: ", 0) == 0;
        if (inDump && !dumpLine) drawn.emplace_back(fit, current);
        if (!dumpLine) current.clear();
        inDump = dumpLine;
        if (dumpLine) current += line + "\n";
        if (std::regex_match(line, m, fitLine))
            fit = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                   std::stoi(m[5]), std::stoi(m[6]), std::stod(m[7])};
    }
    if (inDump) drawn.emplace_back(fit, current);
    ASSERT_EQ(drawn.size(), 1 + std::size(later)) << log;

    const Fit& opened = drawn[0].first;
    EXPECT_EQ(opened.drawableW, 1024);
    EXPECT_EQ(opened.sceneW, 1024) << "laid out for the 4:3 window";
    EXPECT_EQ(opened.sceneH, 768);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto& [seen, dump] = drawn[i];
        SCOPED_TRACE("window " + std::to_string(seen.drawableW) + "x" +
                     std::to_string(seen.drawableH));
        if (i > 0) {
            EXPECT_EQ(seen.drawableW, later[i - 1].width) << "the window took the shape";
            EXPECT_EQ(seen.drawableH, later[i - 1].height);
            // Laid out for the window itself, drawn one pixel a point: no bands.
            EXPECT_EQ(seen.sceneW, seen.drawableW);
            EXPECT_EQ(seen.sceneH, seen.drawableH);
            EXPECT_NEAR(seen.scale, 1, 0.001);
            // The frame drawn after the change: the scene at the size it is laid out for.
            auto [w, h] = pngSize(read("shot-" + std::to_string(i - 1) + ".png"));
            EXPECT_EQ(w, seen.sceneW) << "the screenshot is the scene's frame";
            EXPECT_EQ(h, seen.sceneH);
        }
        screenshapes::checkScreen(dump, screen, seen.sceneW, seen.sceneH);
    }
    // The screen stayed open as it was: no quiz level, puzzle or home screen was
    // made again once it had been seen.
    const std::string afterOpening = log.substr(log.find("Dump: "));
    for (const char* made : {": level ", "JigsawAnimalNode: ", "home screen laid out"})
        EXPECT_EQ(afterOpening.find(made), std::string::npos) << made;
    size_t laidOut = 0;
    for (size_t at = afterOpening.find("AppDelegate: screens laid out for");
         at != std::string::npos;
         at = afterOpening.find("AppDelegate: screens laid out for", at + 1))
        ++laidOut;
    EXPECT_EQ(laidOut, std::size(later)) << "laid out again once for each new shape";
    if (HasFailure()) ADD_FAILURE() << log;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ShapeResizeFlowTest,
                         ::testing::Range(size_t(0), cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(cases()[info.param].name);
                         });

}  // namespace
