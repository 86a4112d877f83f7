// Every screen at every window shape, from a 4:3 tablet to a 21:9 phone: each is
// opened headless the way a child gets there (tapping the controls where the
// window's shape put them) and its scene dump must pass the checks of
// ScreenShapesFixture.h.
#include "flows/HomeFlowFixture.h"
#include "flows/ScreenShapesFixture.h"

namespace {

using screenshapes::kShapes;
using screenshapes::screens;

class ScreenShapesFlowTest : public homeflow::HomeFlow,
                             public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(ScreenShapesFlowTest, BackgroundCoversTheWindowAndControlsFitWithoutOverlapping) {
    const screenshapes::ScreenCase& screen = screens()[std::get<0>(GetParam())];
    const screenshapes::Shape shape = kShapes[std::get<1>(GetParam())];
    launchedBefore(screen.launches);
    std::string window = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ASSERT_EQ(play(openScript(screen) + "dump\nquit\n", "--no-host --window " + window), 0)
        << read("stderr.txt");
    screenshapes::checkScreen(log, screen, shape.width, shape.height);
    if (HasFailure()) ADD_FAILURE() << "the dump:\n" << log.substr(log.rfind("Dump: Scene"));
}

// A phone held sideways: its notch and rounded corners cover the sides, the home
// bar the bottom. Every screen keeps its controls, animals and pieces out of them,
// and its background still reaches the window's edges.
class SafeMarginsFlowTest : public homeflow::HomeFlow,
                            public ::testing::WithParamInterface<size_t> {};

TEST_P(SafeMarginsFlowTest, ControlsKeepOutOfTheMarginsAndBackgroundsStillCoverTheWindow) {
    const screenshapes::ScreenCase& screen = screens()[GetParam()];
    launchedBefore(screen.launches);
    const screenshapes::Margins margins{24, 96, 42, 96};
    ASSERT_EQ(play(openScript(screen) + "dump\nquit\n",
                   "--no-host --window 2340x1080 --safe-margins 24,96,42,96"),
              0)
        << read("stderr.txt");
    screenshapes::checkScreen(log, screen, 2340, 1080, margins);
    if (HasFailure()) ADD_FAILURE() << "the dump:\n" << log.substr(log.rfind("Dump: Scene"));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SafeMarginsFlowTest,
                         ::testing::Range(size_t(0), screens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(screens()[info.param].name);
                         });

INSTANTIATE_TEST_SUITE_P(EveryScreenAtEveryShape, ScreenShapesFlowTest,
                         ::testing::Combine(::testing::Range(size_t(0), screens().size()),
                                            ::testing::Range(size_t(0), std::size(kShapes))),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                             const screenshapes::Shape& shape = kShapes[std::get<1>(info.param)];
                             return std::string(screens()[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height);
                         });

}  // namespace
