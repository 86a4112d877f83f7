// Pictures of Animal Fun for people to look at, written under
// build/<preset>/screenshots/animalfun/: the menu and every play screen at
// 1600 x 800 and 1024 x 768, and the monkey halfway through each reaction.
#include "AnimalFunFlowFixture.h"

namespace animalfunflow {
namespace {

class AnimalFunScreenshotFlow : public AnimalFunFlow {
protected:
    // This folder lies in the build tree, not in the test's own data directory, so the pictures
    // stay there for viewing after the run.
    fs::path out = fs::path(MOXALO_TEST_BIN_DIR) / "screenshots" / "animalfun";
    void SetUp() override {
        AnimalFunFlow::SetUp();
        fs::create_directories(out);
    }
    // Gives one script line only; the program takes the picture when play() reaches that line.
    std::string shot(const std::string& name) const {
        return "screenshot " + (out / (name + ".png")).string() + "\n";
    }
    // A failed ASSERT_TRUE returns from this helper at once, so file_size() is not asked about a
    // missing file, which would throw.
    void expectPicture(const std::string& name) const {
        fs::path file = out / (name + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_GT(fs::file_size(file), 20000u) << file << " looks blank";
    }
};

TEST_F(AnimalFunScreenshotFlow, TheMenuAndEveryPlayScreenAtBothSizes) {
    for (auto [w, h] : {std::pair{1600, 800}, std::pair{1024, 768}}) {
        // Both fixture fields are set before the points are worked out and before window() is
        // passed to play().
        width = w, height = h;
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (const AnimalSpec& a : animals()) {
            launchedBefore(1);
            std::string script = toMenu();
            // The menu is photographed once per size, in the run of the animal whose value is 0,
            // and before the tap that leaves it.
            if (a.value == 0) script += shot("menu-" + size);
            script += tap(onMenu(a)) + "wait 1.6\n" + shot(a.folder + "-" + size);
            ASSERT_EQ(play(script, window()), 0) << read("stderr.txt");
            expectPicture(a.folder + "-" + size);
        }
        expectPicture("menu-" + size);
    }
}

TEST_F(AnimalFunScreenshotFlow, TheMonkeyHalfwayThroughEachReaction) {
    const AnimalSpec& monkey = animals()[0];
    // The probe gives the reactions' lengths and the points to touch, so neither is written into
    // the script by hand.
    SkeletonProbe probe = playSkeleton(monkey);
    launchedBefore(1);
    std::string script = toPlay(monkey);
    // Waits half the reaction, takes the picture, then waits a whole length more so that the
    // reaction is over before the next gesture. With a reaction of 2 s the picture comes at 1 s
    // and the next gesture at 3 s.
    auto half = [&](const std::string& reaction) {
        return "wait " + std::to_string(probe.duration(reaction) / 2) + "\n" +
               shot("monkey-" + reaction) + "wait " + std::to_string(probe.duration(reaction)) +
               "\n";
    };
    for (size_t i = 0; i < monkey.taps.size(); ++i) {
        std::optional<Point> aim = probe.aimAt(monkey, i);
        // Must stop the test here, as the next line reads the point through aim.
        ASSERT_TRUE(aim);
        script += tap(toWindow(aim->x, aim->y)) + half(monkey.taps[i].reaction);
    }
    Box body = probe.alwaysCovered(monkey.defaultAnimation);
    Point c = toWindow((body.x0 + body.x1) / 2, (body.y0 + body.y1) / 2);
    // A short, quick swipe: the reaction starts at the drag's fourth frame.
    script += drag(c, {c.x - 400, c.y}, 0.05) + half("left_swipe");
    script += drag(c, {c.x + 400, c.y}, 0.05) + half("right_swipe");
    // Window heights grow upwards, so adding 400 to y is the swipe towards the top.
    script += drag(c, {c.x, c.y + 400}, 0.05) + half("top_swipe");
    script += drag(c, {c.x, c.y - 400}, 0.05) + half("down_swipe");
    ASSERT_EQ(play(script), 0) << read("stderr.txt");
    for (const char* r : {"head_tap", "body_tap", "leg_tap", "left_swipe", "right_swipe",
                          "top_swipe", "down_swipe"})
        expectPicture(std::string("monkey-") + r);
}

}  // namespace
}  // namespace animalfunflow
