// Pictures of the jigsaw screens for people to look at, written to
// build/<preset>/screenshots/jigsaw/: the selection (in English, Arabic,
// Japanese and Russian), and for every animal its puzzle scattered and solved, at 1600 x 800
// and 1024 x 768. Checked on the way: no loose piece lies under the silhouette or
// outside the window, and every solved piece sits on its place.
#include <filesystem>

#include "JigsawFlowFixture.h"

namespace jigsawflow {
namespace {

struct Window {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class JigsawScreenshotFlow : public JigsawFlow, public ::testing::WithParamInterface<Window> {
protected:
    std::string flags(const std::string& language = "en") const {
        return "--no-host --window " + GetParam().name() + " --language " + language;
    }
    static std::string out(const std::string& name) {
        std::filesystem::path dir =
            std::filesystem::path(MOXALO_TEST_BIN_DIR) / "screenshots" / "jigsaw";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    // The centre of the first node of a type in the last dump that has a child
    // with a texture containing `part` (a house by its picture).
    Point houseAt(size_t index, const std::string& part) const {
        const homeflow::Dump& dump = dumps[index];
        for (size_t i = 0; i + 1 < dump.size(); ++i)
            if (dump[i].type == "HouseButton" &&
                dump[i + 1].texture.find(part) != std::string::npos)
                return {int(dump[i].centreX()), int(dump[i].centreY())};
        return {0, 0};
    }
};

TEST_P(JigsawScreenshotFlow, SelectionAndEveryPuzzleScatteredAndSolved) {
    const Window window = GetParam();
    ASSERT_EQ(play("wait 1\ndump\n", flags()), 0);
    Point house = houseAt(0, "Puzzle 3.png");
    ASSERT_GT(house.x, 0);
    std::string open = "wait 1\n" + homeflow::tap(house) + "wait 2.2\n";
    for (auto [language, value] : {std::pair{"en", 0}, {"ar", 12}, {"ja", 9}, {"ru", 7}}) {
        launchedBefore(3, false, value);  // the language chosen in the settings
        ASSERT_EQ(play(open + "dump\nscreenshot " +
                           out("selection-" + window.name() + "-" + language + ".png") + "\n",
                       flags(language)),
                  0);
        ASSERT_EQ(count(0, "JigsawAnimalButton"), 7u) << language;
        // Every mode label stays on its button picture.
        std::optional<DumpNode> button;
        size_t labels = 0;
        for (const DumpNode& node : dumps[0]) {
            if (node.type == "ModeButton") button = node;
            if (node.type != "LocLabel" || !button || node.depth != button->depth + 1) continue;
            ++labels;
            EXPECT_GE(node.x, button->x) << node.text;
            EXPECT_LE(node.x + node.w, button->x + button->w) << node.text;
        }
        EXPECT_EQ(labels, 2u) << language;
    }
    launchedBefore(3);
    ASSERT_EQ(play(open + "dump\n", flags()), 0);
    // Creation order on the stage: giraffe, elephant, kangaroo, lion, monkey, parrot, rabbit.
    const int order[7] = {1, 0, 2, 3, 4, 5, 6};
    std::map<int, Point> thumbnails;
    auto buttons = nodes(0, "JigsawAnimalButton");
    for (size_t i = 0; i < buttons.size(); ++i)
        thumbnails[order[i]] = {int(buttons[i].centreX()), int(buttons[i].centreY())};

    for (int animal = 0; animal < 7; ++animal) {
        SCOPED_TRACE(kAnimalNames[animal]);
        std::string stem = std::string(kAnimalNames[animal]) + "-" + window.name();
        std::string script = open + homeflow::tap(thumbnails[animal]) +
                             "wait 0.6\ndump\nscreenshot " + out(stem + "-scattered.png") + "\n";
        ASSERT_EQ(play(script, flags()), 0);
        Puzzle scattered = puzzle(0);
        ASSERT_FALSE(scattered.pieces.empty());
        std::optional<DumpNode> silhouette;
        for (const DumpNode& node : nodes(0, "Sprite"))
            if (!silhouette && node.texture.rfind(scattered.base, 0) == 0) silhouette = node;
        ASSERT_TRUE(silhouette);
        for (const Piece& piece : scattered.pieces) {
            double left = piece.x - piece.w / 2.0, right = piece.x + piece.w / 2.0;
            double bottom = piece.y - piece.h / 2.0, top = piece.y + piece.h / 2.0;
            EXPECT_TRUE(right <= silhouette->x || left >= silhouette->x + silhouette->w)
                << piece.layer << " lies under the silhouette";
            EXPECT_TRUE(left >= 0 && right <= window.width && bottom >= 0 && top <= window.height)
                << piece.layer << " lies off screen";
        }
        script += solve(scattered) + "dump\nscreenshot " + out(stem + "-solved.png") + "\n";
        ASSERT_EQ(play(script, flags()), 0);
        for (const Piece& piece : puzzle(1).pieces) EXPECT_TRUE(piece.atPlace()) << piece.layer;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, JigsawScreenshotFlow,
                         ::testing::Values(Window{1600, 800}, Window{1024, 768}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return info.param.name();
                         });

}  // namespace
}  // namespace jigsawflow
