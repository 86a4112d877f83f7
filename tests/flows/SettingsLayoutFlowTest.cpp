// Every label of the settings screen and its language popup inside its place, in
// seven languages of five scripts and at two window shapes: the lines a label sets
// (the dump's textbox) lie within its box and within the window, and a row's name
// keeps clear of its Download button or "Installed" label.
#include <cmath>
#include <cstdio>

#include "SettingsFlowFixture.h"

namespace settingsflow {
namespace {

struct Box {
    long x = 0, y = 0, w = 0, h = 0;
    bool inside(const Box& outer, long slack = 1) const {
        return x >= outer.x - slack && y >= outer.y - slack && x + w <= outer.x + outer.w + slack &&
               y + h <= outer.y + outer.h + slack;
    }
};

struct LabelLine {
    int depth = 0;
    Box box, set;
    bool visible = false;
    std::string text;
};

class SettingsLayoutFlowTest : public SettingsFlow {
protected:
    // The labels of every dump, in dump order, read from the raw dump lines.
    std::vector<std::vector<LabelLine>> labelsByDump() const {
        std::vector<std::vector<LabelLine>> found;
        for (const std::string& line : lines) {
            if (line.rfind("Dump: ", 0) != 0) continue;
            if (line.rfind("Dump: Scene", 0) == 0) found.emplace_back();
            size_t type = line.find_first_not_of(' ', 6);
            if (line.compare(type, 9, "LocLabel ") != 0 || found.empty()) continue;
            LabelLine label;
            label.depth = int(type - 6) / 2;
            int visible = 0;
            sscanf(line.c_str() + line.find("box="), "box=%ld,%ld,%ld,%ld visible=%d", &label.box.x,
                   &label.box.y, &label.box.w, &label.box.h, &visible);
            label.visible = visible != 0;
            size_t set = line.find(" textbox=");
            if (set != std::string::npos)
                sscanf(line.c_str() + set, " textbox=%ld,%ld,%ld,%ld", &label.set.x, &label.set.y,
                       &label.set.w, &label.set.h);
            size_t text = line.find(" text=");
            if (text != std::string::npos) label.text = line.substr(text + 6);
            found.back().push_back(label);
        }
        return found;
    }
};

TEST_F(SettingsLayoutFlowTest, EveryLabelStaysInItsPlaceInSevenLanguagesAndTwoWindows) {
    struct Language {
        const char* code;
        int value;
    };
    const Language languages[] = {{"en", 0}, {"ar", 12}, {"hi", 17}, {"th", 18},
                                  {"ja", 9}, {"ru", 7},  {"de", 4}};
    struct Window {
        int w, h;
    };
    for (Window window : {Window{1600, 800}, Window{1024, 768}}) {
        double g = window.h / 800.0;
        // The points of the 1600 x 800 layout scaled by g.
        Point settings{int(window.w - 189 * g), int(window.h - 60 * g)};
        Point menu{int(151 * g), int(window.h - 200 * g)};
        for (const Language& language : languages) {
            SCOPED_TRACE(std::string(language.code) + " " + std::to_string(window.w));
            launchedBefore(1, false, language.value);
            ASSERT_EQ(play("wait 1\n" + press(settings, 3.0) + "wait 0.7\ndump\n" + tap(menu) +
                               "wait 0.4\ndump\n",
                           "--no-host --window " + std::to_string(window.w) + "x" +
                               std::to_string(window.h)),
                      0)
                << read("stderr.txt");
            auto labels = labelsByDump();
            ASSERT_EQ(labels.size(), 2u) << log;
            const Box screen{0, 0, window.w, window.h};
            // The screen: the switch and menu labels, the bubble and Suggest.
            ASSERT_GE(labels[0].size(), 9u);
            for (const LabelLine& label : labels[0]) {
                if (!label.visible) continue;
                EXPECT_TRUE(label.set.inside(label.box)) << label.text;
                EXPECT_TRUE(label.set.inside(screen)) << label.text;
                EXPECT_GT(label.set.w, 0) << label.text;
            }
            // The popup's rows in view: name, then the status label.
            auto rows = nodes(1, "FlagRadioBtn");
            ASSERT_EQ(rows.size(), 13u);
            size_t checkedRows = 0;
            for (size_t r = 0; r < 5; ++r) {
                auto [begin, end] = span(1, "FlagRadioBtn", r);
                std::vector<DumpNode> row(dumps[1].begin() + std::ptrdiff_t(begin),
                                          dumps[1].begin() + std::ptrdiff_t(end));
                const LabelLine* name = nullptr;
                const LabelLine* status = nullptr;
                Box rowBox{row[0].x, row[0].y, row[0].w, row[0].h};
                for (const LabelLine& label : labels[1]) {
                    if (!label.box.inside(rowBox)) continue;
                    (name ? status : name) = &label;
                }
                ASSERT_TRUE(name && status) << "row " << r;
                EXPECT_TRUE(name->set.inside(name->box)) << name->text;
                EXPECT_TRUE(name->set.inside(rowBox)) << name->text;
                EXPECT_TRUE(status->set.inside(rowBox)) << status->text;
                EXPECT_LT(name->set.x + name->set.w, status->set.x)
                    << name->text << " / " << status->text;
                ++checkedRows;
            }
            EXPECT_EQ(checkedRows, 5u);
        }
    }
}

}  // namespace
}  // namespace settingsflow
