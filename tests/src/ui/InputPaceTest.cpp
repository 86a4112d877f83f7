#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/InputPace.h"

namespace {

using Game::InputPace;

// The times (in seconds) at which touches began or back keys came, and whether
// the last one counts as part of a quick series.
struct Case {
    std::vector<double> inputs;
    bool hurried;
};

TEST(InputPaceTest, OnlyAnInputAfterAPauseCountsAsDeliberate) {
    const Case cases[] = {
        {{}, false},
        {{5.0}, false},                     // the first input of a run
        {{5.0, 5.5}, true},                 // half a second after the one before
        {{5.0, 5.0}, true},                 // two in one frame
        {{5.0, 5.5, 6.0, 6.5, 7.0}, true},  // however long the series goes on
        {{5.0, 5.8}, false},                // after the pause
        {{5.0, 5.3, 6.3}, false},           // a pause ends the series
        {{5.0, 6.0, 6.1}, true},            // a pause, then a quick one again
    };
    for (const Case& c : cases) {
        std::string trace;
        for (double t : c.inputs) trace += std::to_string(t) + " ";
        SCOPED_TRACE(trace);
        InputPace::reset();
        for (double t : c.inputs) InputPace::noteInput(t);
        EXPECT_EQ(InputPace::isHurried(), c.hurried);
    }
    InputPace::reset();
}

}  // namespace
