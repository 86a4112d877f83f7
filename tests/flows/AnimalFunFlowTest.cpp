// Animal Fun through the real program, as a child plays it: the tree house opens
// the menu, each animal opens its play screen, every body part and every swipe
// plays its reaction and sound and the default comes back, touches during a
// reaction and swipes from beside the animal do nothing, the back key walks back
// to the town where it was left, and a broken skeleton spoils only its animal.
#include <cstdlib>
#include <filesystem>

#include "AnimalFunFlowFixture.h"

namespace animalfunflow {
namespace {

class AnimalFunPlayFlow : public AnimalFunFlow, public ::testing::WithParamInterface<size_t> {};

TEST_P(AnimalFunPlayFlow, EveryBodyPartAndSwipePlaysItsReactionAndTheDefaultComesBack) {
    const AnimalSpec& a = animals()[GetParam()];
    SkeletonProbe probe = playSkeleton(a);
    ASSERT_TRUE(probe.loaded());
    launchedBefore(1);

    // What each step expects in the segment before its dump: the sounds asked for.
    std::string script = toPlay(a) + "dump\n";
    std::vector<std::vector<std::string>> expected = {{soundOf(a, a.defaultAnimation)}};
    auto step = [&](const std::string& gesture, const std::string& reaction) {
        script += gesture + "wait 0.1\ndump\n";
        if (reaction.empty()) {
            expected.push_back({});
            return;
        }
        expected.push_back({soundOf(a, reaction)});
        script += "wait " + std::to_string(probe.duration(reaction) + 0.3) + "\ndump\n";
        expected.push_back({soundOf(a, a.defaultAnimation)});
    };

    std::vector<Point> aims;
    for (size_t i = 0; i < a.taps.size(); ++i) {
        std::optional<Point> aim = probe.aimAt(a, i);
        ASSERT_TRUE(aim) << a.folder << ": no point hits " << a.taps[i].reaction << " alone";
        aims.push_back(toWindow(aim->x, aim->y));
    }
    for (size_t i = 0; i < a.taps.size(); ++i) {
        script += tap(aims[i]) + "wait 0.1\ndump\n";
        expected.push_back({soundOf(a, a.taps[i].reaction)});
        if (i == 0) {
            // During the reaction: another part, and a swipe, do nothing.
            Point other = aims[a.taps.size() > 1 ? 1 : 0];
            script +=
                tap(other) + drag(other, {other.x + width / 4, other.y}, 0.2) + "wait 0.05\ndump\n";
            expected.push_back({});
        }
        script += "wait " + std::to_string(probe.duration(a.taps[i].reaction) + 0.3) + "\ndump\n";
        expected.push_back({soundOf(a, a.defaultAnimation)});
    }

    Box body = probe.alwaysCovered(a.defaultAnimation);
    Point centre = toWindow((body.x0 + body.x1) / 2, (body.y0 + body.y1) / 2);
    int dx = width / 4, dy = height / 4;
    step(drag(centre, {centre.x - dx, centre.y}, 0.25), a.left);
    step(drag(centre, {centre.x + dx, centre.y}, 0.25), a.right);
    step(drag(centre, {centre.x, centre.y + dy}, 0.25), a.up);
    step(drag(centre, {centre.x, centre.y - dy}, 0.25), a.down);
    // Diagonal but mostly sideways: the horizontal reaction.
    step(drag(centre, {centre.x + dx, centre.y + int(height * 0.2)}, 0.25), a.right);
    // A jump far along both axes at once is neither a tap nor a swipe.
    step(drag(centre, {centre.x + int(width * 0.35), centre.y - int(height * 0.35)}, 0), "");

    // A long swipe that starts beside the animal.
    Box ever = probe.everCovered(a.defaultAnimation);
    std::optional<Point> beside;
    for (Point corner : {Point{30, 30}, Point{30, height - 30}, Point{width - 30, 30}}) {
        double sx = 800 + (corner.x - width / 2.0) / g(),
               sy = 400 + (corner.y - height / 2.0) / g();
        if (!ever.contains(sx, sy)) {
            beside = corner;
            break;
        }
    }
    ASSERT_TRUE(beside) << a.folder << " covers every corner";
    int along = beside->x < width / 2 ? width / 2 : -width / 2;
    step(drag(*beside, {beside->x + along, beside->y}, 0.4), "");

    ASSERT_EQ(play(script, window()), 0) << read("stderr.txt");
    ASSERT_EQ(dumps.size(), expected.size()) << read("stderr.txt");
    EXPECT_EQ(count(0, "AnimalFunGameLayer"), 1u);
    EXPECT_TRUE(withTexture(0, a.background + ".webp")) << a.folder;
    EXPECT_EQ(count(0, "AnimalNode"), 1u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(funSounds(i), expected[i]) << a.folder << ", before dump " << i;
    EXPECT_FALSE(logHas("AnimalNode:")) << "the animal failed to load";
}

INSTANTIATE_TEST_SUITE_P(SevenAnimals, AnimalFunPlayFlow, ::testing::Range<size_t>(0, 7),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return animals()[info.param].folder;
                         });

}  // namespace
}  // namespace animalfunflow
