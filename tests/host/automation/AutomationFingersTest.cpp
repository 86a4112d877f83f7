// The script's two-finger command: two points (and where the second one moves to)
// and how long both are down.
#include <gtest/gtest.h>

#include "automation/AutomationScript.h"

namespace {

using host::ScriptCommand;

TEST(AutomationFingersTest, TakesTwoOrThreePointsAndATimeAndRejectsAnythingElse) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::parseScript("fingers 10 20 30 40 0.25\n", "s.txt", commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Fingers);
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{10, 20, 30, 40, 0.25f}));
    // The same vector is parsed into again, and reading index 0 shows that the new command
    // replaces the earlier one instead of following it.
    ASSERT_TRUE(host::parseScript("fingers 10 20 30 40 50 60 1\n", "s.txt", commands, error));
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{10, 20, 30, 40, 50, 60, 1}));

    // Four numbers are too few, and six fall between the two accepted counts: a third point needs
    // both coordinates, so 5 becomes 7. The last line has a valid count and fails on its time.
    const std::pair<const char*, const char*> bad[] = {
        {"fingers 10 20 30 40\n", "s.txt:1: fingers takes 5 or 7 number(s)"},
        {"fingers 10 20 30 40 50 1\n", "s.txt:1: fingers takes 5 or 7 number(s)"},
        {"fingers 10 20 30 40 -1\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
    };
    for (const auto& [text, expected] : bad) {
        EXPECT_FALSE(host::parseScript(text, "s.txt", commands, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
