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
