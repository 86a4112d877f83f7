// The window sizes `moxalo` accepts: none smaller than its smallest window, none
// narrower than 4:3, with an error that names a size that would do.
#include <gtest/gtest.h>

#include "desktop/HostOptions.h"

namespace {

TEST(HostOptionsWindowTest, TakesOnlyWindowsAtLeastTheSmallestAndFourByThree) {
    struct Case {
        const char* size;
        bool taken;
    };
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
    EXPECT_NE(error.find("1067x800"), std::string::npos) << error;
}

}  // namespace
