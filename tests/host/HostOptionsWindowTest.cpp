// The window sizes `moxalo` accepts: none smaller than its smallest window, none
// narrower than 4:3, with an error that names a size that would do; and the safe
// margins, which must leave the window's middle to the controls.
#include <gtest/gtest.h>

#include "desktop/HostOptions.h"

namespace {

// Each row goes through a fresh options object and a fresh error string, so a row can't pass on
// what an earlier one left behind.
TEST(HostOptionsWindowTest, TakesOnlyWindowsAtLeastTheSmallestAndFourByThree) {
    struct Case {
        const char* size;
        bool taken;
    };
    // The 4:3 edge is tried from both sides. At height 768 the limit is exactly 1024, so 1023
    // fails; at height 800 it is 1066.67, so 1067 passes and 1066 fails. 640x359 is wide enough
    // for its height and fails for being too low.
    const Case cases[] = {
        {"1600x800", true}, {"1024x768", true},  {"480x360", true},   {"1067x800", true},
        {"300x800", false}, {"1023x768", false}, {"1066x800", false}, {"479x360", false},
        {"640x359", false}, {"800x1280", false},
    };
    for (const Case& c : cases) {
        const char* args[] = {"moxalo", "--window", c.size};
        host::HostOptions options;
        std::string error;
        EXPECT_EQ(host::parseHostOptions(3, args, options, error), c.taken) << c.size;
        EXPECT_EQ(error.empty(), c.taken) << c.size << ": " << error;
    }
    const char* narrow[] = {"moxalo", "--window", "300x800"};
    host::HostOptions options;
    std::string error;
    EXPECT_FALSE(host::parseHostOptions(3, narrow, options, error));
    // The suggested size keeps the asked height and rounds the width up: 800 * 4 / 3 = 1066.67
    // gives 1067.
    EXPECT_NE(error.find("1067x800"), std::string::npos) << error;
}

TEST(HostOptionsWindowTest, SafeMarginsAreFourOrOneWholeNumbersThatLeaveTheWindowsMiddle) {
    struct Case {
        const char* window;
        const char* margins;
        bool taken;
        // The defaults let a refused row stop after its flag.
        int top = 0, right = 0, bottom = 0, left = 0;
    };
    // Exactly half is still accepted: 400 of 800 passes, while 300 + 101 = 401 does not. Across
    // the width, 300 + 300 = 600 is over the 512 that 1024 allows.
    const Case cases[] = {
        {"2340x1080", "24,96,42,96", true, 24, 96, 42, 96},
        {"1600x800", "30", true, 30, 30, 30, 30},
        {"1600x800", "0,0,0,0", true, 0, 0, 0, 0},
        {"1600x800", "400,0,0,0", true, 400, 0, 0, 0},
        // More than half the height, or of the width, in margins.
        {"1600x800", "300,0,101,0", false},
        {"1024x768", "0,300,0,300", false},
        {"1600x800", "1,2,3", false},
        {"1600x800", "1,2,3,4,5", false},
        {"1600x800", "1,2,,4", false},
        {"1600x800", "1,2,3,4,", false},
        {"1600x800", "-1", false},
        {"1600x800", "1.5", false},
        {"1600x800", "4097", false},
        {"1600x800", "ten", false},
        {"1600x800", "", false},
    };
    for (const Case& c : cases) {
        const char* args[] = {"moxalo", "--window", c.window, "--safe-margins", c.margins};
        host::HostOptions options;
        std::string error;
        SCOPED_TRACE(std::string(c.window) + " " + c.margins);
        EXPECT_EQ(host::parseHostOptions(5, args, options, error), c.taken) << error;
        // A refused row has no margins worth comparing, so it ends once the message is seen to
        // name the flag.
        if (!c.taken) {
            EXPECT_NE(error.find("--safe-margins"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(options.safeTop, c.top);
        EXPECT_EQ(options.safeRight, c.right);
        EXPECT_EQ(options.safeBottom, c.bottom);
        EXPECT_EQ(options.safeLeft, c.left);
    }
}

}  // namespace
