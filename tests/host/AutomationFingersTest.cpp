// The script's two-finger command: two points and how long both are held.
#include <gtest/gtest.h>

#include "desktop/AutomationScript.h"

namespace {

using host::ScriptCommand;

TEST(AutomationFingersTest, TakesTwoPointsAndATimeAndRejectsAnythingElse) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // The parser's own message is streamed, so a failed parse shows its reason in the test output.
    ASSERT_TRUE(host::parseScript("fingers 10 20 30 40 0.25\n", "s.txt", commands, error)) << error;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Fingers);
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{10, 20, 30, 40, 0.25f}));

    // The first line has four numbers, one short of five; the second has five, so it gets as far
    // as the check on the time.
    const std::pair<const char*, const char*> bad[] = {
        {"fingers 10 20 30 40\n", "s.txt:1: fingers takes 5 number(s)"},
        {"fingers 10 20 30 40 -1\n", "s.txt:1: a time cannot be negative"},
    };
    for (const auto& [text, expected] : bad) {
        EXPECT_FALSE(host::parseScript(text, "s.txt", commands, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
