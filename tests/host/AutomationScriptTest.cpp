/*
 * Feeds short scripts and command lines to the two host parsers and compares what they return. A
 * parse that succeeds fills the caller's vector or options; one that fails returns false and
 * leaves its reason in the caller's error string. Script errors are compared word for word, file
 * name and line number included, while option errors need only be non-empty.
 */
#include "desktop/AutomationScript.h"

#include <gtest/gtest.h>

#include "desktop/HostOptions.h"

namespace {

using host::ScriptCommand;

TEST(AutomationScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
    const char* text =
        "# start-up\n"
        "wait 0.5\n"
        "\n"
        "tap 10 20   # a house\n"
        "press 1 2 3\n"
        "drag 1 2 3 4 0.25\n"
        "key back\n"
        "screenshot out/a.png\n"
        "dump\n"
        "host push new_game_url https://example.org\n"
        "host dialog 1\n"
        "quit\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::parseScript(text, "s.txt", commands, error)) << error;
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[3].numbers, (std::vector<float>{1, 2, 3, 4, 0.25f}));
    EXPECT_EQ(commands[5].words, (std::vector<std::string>{"out/a.png"}));
    // The words start at the event name; host itself is not among them.
    EXPECT_EQ(commands[7].words, (std::vector<std::string>{"push", "new_game_url", "https://example.org"}));
    EXPECT_EQ(commands[9].kind, ScriptCommand::Kind::Quit);
}

TEST(AutomationScriptTest, BadLinesAreReportedWithFileAndLine) {
    // Two of the scripts put good or blank lines before the bad one, so the number in the message
    // is seen to be the line's own.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 1 2\n", "s.txt:2: unknown command 'jump'"},
        {"tap 10\n", "s.txt:1: tap takes 2 number(s)"},
        {"tap 10 x\n", "s.txt:1: 'x' is not a number"},
        {"wait -1\n", "s.txt:1: a time cannot be negative"},
        {"key home\n", "s.txt:1: key takes one argument: back"},
        {"screenshot\n", "s.txt:1: screenshot takes one argument: FILE"},
        {"\n\nhost reboot\n", "s.txt:3: unknown host event 'reboot'"},
        {"host push onlykey\n", "s.txt:1: host push takes 2 argument(s)"},
        {"host dialog one\n", "s.txt:1: host dialog takes a button number"},
        {"wait nan\n", "s.txt:1: 'nan' is not a number"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(host::parseScript(text, "s.txt", commands, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

TEST(HostOptionsTest, ParsesFlagsAndRejectsBadValues) {
    const char* good[] = {"moxalo", "--window", "2400x1200", "--headless", "--seed", "7", "--language", "de",
                          "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--log", "l.txt", "--script", "s.txt"};
    host::HostOptions options;
    std::string error;
    // 16 is the length of good, program name included, and has to change with the array: a larger
    // number would make the parser read past its end.
    ASSERT_TRUE(host::parseHostOptions(16, good, options, error)) << error;
    EXPECT_EQ(options.width, 2400);
    EXPECT_EQ(options.height, 1200);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.language, "de");
    EXPECT_EQ(options.scriptPath, "s.txt");

    const std::vector<std::vector<const char*>> bad = {
        {"moxalo", "--window", "big"}, {"moxalo", "--window", "10x10"}, {"moxalo", "--seed", "x"},
        {"moxalo", "--language", "german"}, {"moxalo", "--script"}, {"moxalo", "--fly"},
    };
    for (const auto& args : bad) {
        host::HostOptions o;
        // The program name counts too, so --script without a value arrives as two arguments.
        EXPECT_FALSE(host::parseHostOptions(int(args.size()), args.data(), o, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
