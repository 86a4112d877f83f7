// The close button of the home screen: which engagement popup a person sees for
// each count of earlier launches, and that dismissing it ends the game.
#include "HomeFlowFixture.h"

namespace homeflow {
namespace {

using HomeExitFlowTest = HomeFlow;

TEST_F(HomeExitFlowTest, TheLaunchCountAndTheRatedFlagChooseThePopupWhoseCloseEndsTheGame) {
    struct Case {
        int launches;
        bool rated;
        const char* popup;
    };
    const Case cases[] = {
        {0, false, "MoreAppsLayer"}, {1, false, "MoreAppsLayer"},
        {2, false, "MoreAppsLayer"}, {3, false, "RequestReviewLayer"},
        {4, false, "MoreAppsLayer"}, {5, false, "MoreAppsLayer"},
        {6, false, "RateUsLayer"},   {9, false, "RequestReviewLayer"},
        {12, false, "RateUsLayer"},  {15, false, "RequestReviewLayer"},
        {3, true, "MoreAppsLayer"},  {6, true, "MoreAppsLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launches) + (c.rated ? " launches, rated" : " launches"));
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        if (c.launches > 0 || c.rated) launchedBefore(c.launches, c.rated);
        // The popup's own close button covers the home screen's.
        ASSERT_EQ(play("wait 0.7\n" + tap(kCloseButton) + "wait 0.5\ndump\n" + tap(kCloseButton) +
                       "wait 1\ndump\n"),
                  0)
            << read("stderr.txt");
        ASSERT_EQ(dumps.size(), 1u) << "the game ended before the second dump";
        EXPECT_EQ(count(0, c.popup), 1u) << log;
        EXPECT_EQ(
            count(0, "MoreAppsLayer") + count(0, "RateUsLayer") + count(0, "RequestReviewLayer"),
            1u);
        EXPECT_TRUE(segmentHas(0, "SoundManager: stopTrack"));
    }
}

}  // namespace
}  // namespace homeflow
