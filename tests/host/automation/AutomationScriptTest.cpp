/*
 * Checks two text front ends of the desktop host without running a command or opening a window:
 * script text parsed into a list of ScriptCommand, and program arguments parsed into HostOptions.
 * Both parsers return a bool and fill an output object and an error string that the caller passes
 * in. A parsed command carries its kind, its source line, and its arguments split into numbers and
 * words, and the tests read these back by position. For bad scripts the exact message is part of
 * the contract, since it has to lead the writer to the file and line.
 */
#include <gtest/gtest.h>

#include "automation/AutomationScript.h"
#include "desktop/HostOptions.h"

namespace {

using host::ScriptCommand;

// The script has twelve lines, of which one is a comment and one is blank, so ten commands are
// expected. ASSERT is used for the result and the count because the lines below index into the
// vector.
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
    // The two numbers alone remain, so the trailing "# a house" was dropped before the arguments
    // were counted.
    EXPECT_EQ(commands[1].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(commands[1].line, 4);
    // A drag keeps its four coordinates and its time in one list, in the order written. The values
    // are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(commands[3].numbers, (std::vector<float>{1, 2, 3, 4, 0.25f}));
    EXPECT_EQ(commands[5].words, (std::vector<std::string>{"out/a.png"}));
    // The event name stays as the first word, followed by its arguments. The "//" of the address
    // comes through whole, as comments start with "#".
    EXPECT_EQ(commands[7].words,
              (std::vector<std::string>{"push", "new_game_url", "https://example.org"}));
    EXPECT_EQ(commands[9].kind, ScriptCommand::Kind::Quit);
}

// Whole messages are compared, so a change of wording in the parser has to be made in this table
// too.
TEST(AutomationScriptTest, BadLinesAreReportedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 1 2\n", "s.txt:2: unknown command 'jump'"},
        {"tap 10\n", "s.txt:1: tap takes 2 number(s)"},
        {"click 10\n", "s.txt:1: click takes 2 number(s)"},
        {"window big\n", "s.txt:1: window takes W H, fullscreen or windowed"},
        {"window 1000\n", "s.txt:1: window takes W H, fullscreen or windowed"},
        {"window 1000 20\n",
         "s.txt:1: a window side must be a whole number from 64 to 4096, not '20'"},
        {"window 1000.5 500\n",
         "s.txt:1: a window side must be a whole number from 64 to 4096, not '1000.5'"},
        {"tap 10 x\n", "s.txt:1: 'x' is not a number (plain decimals such as 12 or 0.5)"},
        {"wait -1\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
        {"key home\n", "s.txt:1: key takes one argument: back"},
        {"screenshot\n", "s.txt:1: screenshot takes one argument: FILE"},
        {"\n\nhost reboot\n", "s.txt:3: unknown host event 'reboot'"},
        {"host push onlykey\n", "s.txt:1: host push takes 2 argument(s)"},
        {"host dialog one\n", "s.txt:1: host dialog takes a button number from 0 to 2, not 'one'"},
        {"wait nan\n", "s.txt:1: 'nan' is not a number (plain decimals such as 12 or 0.5)"},
        {"until log \"Update finished 20\n", "s.txt:1: a quote is not closed"},
        {"until log x\n",
         "s.txt:1: until takes a condition, its text and a timeout: until log REGEX 10"},
        {"until seen x 5\n", "s.txt:1: until knows log, node and gone, not 'seen'"},
        {"until log \"(\" 5\n", "s.txt:1: '(' is not a regular expression"},
        {"until node \"\" 5\n", "s.txt:1: until node needs a text"},
        {"until gone Popup 0\n",
         "s.txt:1: an until timeout must be more than 0 and at most 86400 seconds"},
        {"monkey\n", "s.txt:1: monkey takes a time and optionally quit: monkey 60 [quit]"},
        {"monkey 10 run\n", "s.txt:1: monkey takes a time and optionally quit: monkey 60 [quit]"},
        {"monkey -1\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
        // Numbers are plain decimals in range, checked before anything runs.
        {"wait 1\nhost dialog 3000000000\n",
         "s.txt:2: host dialog takes a button number from 0 to 2, not '3000000000'"},
        {"host dialog 1e10\n",
         "s.txt:1: host dialog takes a button number from 0 to 2, not '1e10'"},
        {"host dialog 3\n", "s.txt:1: host dialog takes a button number from 0 to 2, not '3'"},
        {"wait 1e30\n", "s.txt:1: '1e30' is not a number (plain decimals such as 12 or 0.5)"},
        {"wait 0x10\n", "s.txt:1: '0x10' is not a number (plain decimals such as 12 or 0.5)"},
        {"wait inf\n", "s.txt:1: 'inf' is not a number (plain decimals such as 12 or 0.5)"},
        {"wait 100000\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
        {"until log x 86401\n",
         "s.txt:1: an until timeout must be more than 0 and at most 86400 seconds"},
        {"tap 9000 10\n", "s.txt:1: a coordinate must be from -4096 to 8192 pixels, not '9000'"},
        {"drag 0 0 -5000 10 1\n",
         "s.txt:1: a coordinate must be from -4096 to 8192 pixels, not '-5000'"},
        {"press 10 10 90000\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
        {"wait 1.\n", "s.txt:1: '1.' is not a number (plain decimals such as 12 or 0.5)"},
        {"stats now\n", "s.txt:1: stats takes 0 number(s)"},
        {"tap node\n", "s.txt:1: tap node takes one text"},
        {"tap node a b\n", "s.txt:1: tap node takes one text"},
        {"tap node \"\"\n", "s.txt:1: tap node takes one text"},
        {"press node close\n", "s.txt:1: press node takes a text and a time"},
        {"press node close -1\n", "s.txt:1: a time must be from 0 to 86400 seconds"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        // A single bad line makes the parse fail as a whole, even when a good line such as "wait
        // 1" comes before it.
        EXPECT_FALSE(host::parseScript(text, "s.txt", commands, error)) << text;
        EXPECT_EQ(error, expected);
    }
    // A huge bad argument is cut in the message.
    std::vector<ScriptCommand> commands;
    std::string error;
    // A pattern long enough to run the regular-expression compiler out of stack.
    EXPECT_FALSE(host::parseScript("until log " + std::string(100'000, 'a') + " 5\n", "s.txt",
                                   commands, error));
    // The length is refused before the pattern is compiled, so the message gives the two lengths
    // instead of calling it a bad expression.
    EXPECT_EQ(error, "s.txt:1: a log pattern may be at most 1000 characters, not 100000");
    // Exactly 1000 characters is still allowed, which fixes the limit as inclusive.
    EXPECT_TRUE(
        host::parseScript("until log " + std::string(1000, 'a') + " 5\n", "s.txt", commands, error))
        << error;
    // Ten million nines plus the "x" added below make one word of 10000001 characters, the count
    // the message has to show.
    const std::string huge(size_t(10'000'000), '9');
    EXPECT_FALSE(host::parseScript("wait " + huge + "x\n", "s.txt", commands, error));
    // The message must stay short however long the word is, yet still give its true length. The
    // failure output is cut to 200 characters too, so that a broken limit doesn't flood the test
    // log.
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_NE(error.find("(10000001 characters)"), std::string::npos) << error.substr(0, 200);
}

// Quotes join words into one argument, and the same command name can take different argument
// shapes: tap and press accept a node text in place of coordinates, and monkey an optional word.
TEST(AutomationScriptTest, UntilMonkeyAndStatsWithQuotedWords) {
    // After C++ unescaping the second line holds a "#" and an escaped quote inside its quotes,
    // then a real comment behind the timeout.
    const char* text =
        "until log \"Update finished\" 20\n"
        "until node \"a # b \\\" c\" 1.5  # not a comment inside quotes\n"
        "until gone RateUsLayer 3\n"
        "stats\n"
        "monkey 120\n"
        "monkey 5 quit\n"
        "tap node \"houses/Animals\"\n"
        "press node setting_normal 1.5\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::parseScript(text, "s.txt", commands, error)) << error;
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[7].kind, ScriptCommand::Kind::Press);
    // For press and tap the word "node" is dropped and the text alone is kept. An until command
    // does keep its condition, so there "node" is the first word and the text the second.
    EXPECT_EQ(commands[7].words, (std::vector<std::string>{"setting_normal"}));
    EXPECT_EQ(commands[7].numbers, (std::vector<float>{1.5f}));
    EXPECT_EQ(commands[6].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(commands[6].words, (std::vector<std::string>{"houses/Animals"}));
    // With no coordinates stored, the empty list is what tells a tap on a node from a tap on a
    // point.
    EXPECT_TRUE(commands[6].numbers.empty());
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Until);
    EXPECT_EQ(commands[0].words, (std::vector<std::string>{"log", "Update finished"}));
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{20}));
    // The "#" inside the quotes is kept as text, and the escaped quote arrives as a plain one.
    EXPECT_EQ(commands[1].words, (std::vector<std::string>{"node", "a # b \" c"}));
    EXPECT_EQ(commands[1].numbers, (std::vector<float>{1.5f}));
    EXPECT_EQ(commands[2].words, (std::vector<std::string>{"gone", "RateUsLayer"}));
    EXPECT_EQ(commands[3].kind, ScriptCommand::Kind::Stats);
    EXPECT_EQ(commands[4].kind, ScriptCommand::Kind::Monkey);
    EXPECT_EQ(commands[4].numbers, (std::vector<float>{120}));
    // Without "quit" the word list is empty; with it, the word is stored as written, as the next
    // command shows.
    EXPECT_TRUE(commands[4].words.empty());
    EXPECT_EQ(commands[5].words, (std::vector<std::string>{"quit"}));
}

TEST(HostOptionsTest, ParsesFlagsAndRejectsBadValues) {
    // Sixteen entries: the program's name, --headless, which takes no value, and seven flags with
    // one value each. The count is passed by hand below and must follow a change to this list.
    const char* good[] = {"moxalo",     "--window", "2400x1200",  "--headless",
                          "--seed",     "7",        "--language", "de",
                          "--data-dir", "/tmp/d",   "--assets",   "/tmp/a",
                          "--log",      "l.txt",    "--script",   "s.txt"};
    host::HostOptions options;
    std::string error;
    ASSERT_TRUE(host::parseHostOptions(16, good, options, error)) << error;
    EXPECT_EQ(options.width, 2400);
    EXPECT_EQ(options.height, 1200);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.language, "de");
    EXPECT_EQ(options.scriptPath, "s.txt");
    // Real-time pacing is off unless its flag is given, as the next case does.
    EXPECT_FALSE(options.realtime);

    const char* timing[] = {"moxalo", "--realtime", "--stats-every", "30", "--script", "-"};
    host::HostOptions paced;
    ASSERT_TRUE(host::parseHostOptions(6, timing, paced, error)) << error;
    EXPECT_TRUE(paced.realtime);
    EXPECT_EQ(paced.statsEvery, 30.0f);
    // A lone "-" is accepted as the value of --script and kept as it stands, though it starts like
    // a flag.
    EXPECT_EQ(paced.scriptPath, "-");

    // The rows differ in length, so each is a vector that supplies its own argument count;
    // "--script" ends its row to show a flag whose value is absent.
    const std::vector<std::vector<const char*>> bad = {
        {"moxalo", "--window", "big"},
        {"moxalo", "--window", "10x10"},
        {"moxalo", "--seed", "x"},
        {"moxalo", "--language", "german"},
        {"moxalo", "--script"},
        {"moxalo", "--fly"},
        {"moxalo", "--stats-every", "0"},
        {"moxalo", "--stats-every", "soon"},
        // Sizes the renderer handles safely, and numbers that fit.
        {"moxalo", "--window", "4097x800"},
        {"moxalo", "--window", "8192x8192"},
        {"moxalo", "--seed", "99999999999999999999999"},
        {"moxalo", "--seed", "1e10"},
    };
    // The largest accepted width with the tallest window it allows: 3072 * 4 / 3 = 4096. The
    // refused 4097x800 is wide enough for its height, so there the cap decides.
    const char* cap[] = {"moxalo", "--window", "4096x3072"};
    host::HostOptions atCap;
    EXPECT_TRUE(host::parseHostOptions(3, cap, atCap, error)) << error;
    for (const auto& args : bad) {
        host::HostOptions o;
        EXPECT_FALSE(host::parseHostOptions(int(args.size()), args.data(), o, error))
            << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
