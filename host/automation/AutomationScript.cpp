/*
 * Turns the text of an automation script into a list of commands, checking each line completely
 * before its command is added. A line is split into words, its first word picks a row of the
 * shapes table, and that row decides whether the rest is read as numbers, as words or as a mix.
 * The checkers return an empty string to accept and a message to refuse. The first refusal stops
 * parsing with file name and line number in the error, so the list then holds just the commands of
 * the lines before it.
 */
#include "automation/AutomationScript.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "engine/base/Concat.h"

namespace host {

namespace {
using Kind = ScriptCommand::Kind;

constexpr float kMaxScriptSeconds = 86400;  // one day of play in one command
// The regular-expression compiler recurses over the pattern: a very long one would
// run it out of stack.
constexpr size_t kMaxPatternLength = 1000;
// Coordinates may lie off the window (a swipe that starts beyond its edge), within
// one largest window side of it.
constexpr int kMinCoordinate = -4096, kMaxCoordinate = 8192;
constexpr int kMaxDialogButton = 2;  // OK, cancel and the third button

// The cast to int makes the message say 86400, where std::to_string on the float would print
// 86400.000000.
std::string timeRange() {
    return "a time must be from 0 to " + std::to_string(int(kMaxScriptSeconds)) + " seconds";
}

// A count of 0 or more sends the line down the numeric path. With -1 the line goes to checkMixed
// for until and monkey, and to checkWords for the others, so a new -1 command needs its own branch
// there or its words pass unchecked.
struct Shape {
    Kind kind;
    int numbers;  // count of numeric arguments (-1: words only)
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {Kind::Wait, 1}},       {"tap", {Kind::Tap, 2}},
        {"press", {Kind::Press, 3}},     {"drag", {Kind::Drag, 5}},
        {"key", {Kind::Key, -1}},        {"screenshot", {Kind::Screenshot, -1}},
        {"dump", {Kind::Dump, 0}},       {"host", {Kind::Host, -1}},
        {"quit", {Kind::Quit, 0}},       {"until", {Kind::Until, -1}},
        {"stats", {Kind::Stats, 0}},     {"monkey", {Kind::Monkey, -1}},
        {"fingers", {Kind::Fingers, 5}}, {"click", {Kind::Click, 2}},
        {"window", {Kind::Window, -1}},
    };
    return table;
}

// Host events and how many arguments each takes.
const std::map<std::string, size_t>& hostEvents() {
    // The counts leave out the event name itself: "host push a b" has three words after host and
    // matches push with 2.
    static const std::map<std::string, size_t> table = {
        {"dialog", 1}, {"interstitial-show", 0}, {"interstitial-dismiss", 0},
        {"push", 2},   {"background", 0},        {"foreground", 0},
    };
    return table;
}

// Script numbers are plain decimals: an optional minus, digits, and an optional
// fraction. No exponent, hex, infinity or NaN, so "1e10" or "0x10" is refused
// rather than read as something else.
bool toNumber(const std::string& word, float& value) {
    // regex_match must cover the whole word, so "+5", ".5" and "5." are refused too. At most nine
    // digits before the point keep the value far inside the range of a float.
    static const std::regex decimal("-?[0-9]{1,9}(\\.[0-9]{1,9})?");
    if (!std::regex_match(word, decimal)) return false;
    value = strtof(word.c_str(), nullptr);
    return std::isfinite(value);
}

// A word as it appears in an error message: long ones are cut, so a huge bad
// argument does not flood the terminal.
std::string quoted(const std::string& word) {
    constexpr size_t kShown = 40;
    if (word.size() <= kShown) return "'" + word + "'";
    return "'" + word.substr(0, kShown) + "...' (" + std::to_string(word.size()) + " characters)";
}

std::string notANumber(const std::string& word) {
    return quoted(word) + " is not a number (plain decimals such as 12 or 0.5)";
}

// Splits a line into words: blanks separate them, '#' outside quotes ends the line,
// and a double-quoted word keeps its blanks. False on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Inside quotes a backslash escapes just a quote or another backslash and otherwise
            // stays in the word. A pattern such as "\d+" therefore reaches the regular expression
            // unchanged, while "\\" becomes a single backslash.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Setting inWord here makes "" count as an empty word instead of vanishing. A quote
            // may also open in the middle of a word: ab"c d"e gives the one word abc de.
            quoted = inWord = true;
        } else if (c == '#') {
            // This also ends a word that has already begun: "quit#now" leaves quit, which is
            // pushed after the loop.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // A carriage return counts as a blank, so lines ending in CR LF do not carry it into
            // their last word. The inWord test keeps runs of blanks from producing empty words.
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) words.push_back(word);
    return true;
}

// until CONDITION TEXT TIMEOUT and monkey SECONDS [quit]: words and numbers mixed.
std::string checkMixed(const std::string& name, const std::vector<std::string>& args,
                       ScriptCommand& command) {
    // Any name other than until falls through to the monkey rules, so callers must pass one of
    // these two. The command is filled in only after its arguments have passed.
    if (name == "until") {
        if (args.size() != 3)
            return "until takes a condition, its text and a timeout: until log REGEX 10";
        const std::string& condition = args[0];
        if (condition != "log" && condition != "node" && condition != "gone")
            return "until knows log, node and gone, not " + quoted(condition);
        if (args[1].empty()) return "until " + condition + " needs a text";
        if (condition == "log") {
            if (args[1].size() > kMaxPatternLength)
                return "a log pattern may be at most " + std::to_string(kMaxPatternLength) +
                       " characters, not " + std::to_string(args[1].size());
            // Compiled only to find out whether the pattern is valid; the command keeps the text.
            // The length test has to come first, since compiling is the step that a long pattern
            // endangers.
            try {
                std::regex check(args[1]);
            } catch (const std::regex_error&) {
                return quoted(args[1]) + " is not a regular expression";
            }
        }
        float timeout = 0;
        if (!toNumber(args[2], timeout)) return notANumber(args[2]);
        // Zero is refused here, unlike the times of wait and monkey, which may be 0.
        if (timeout <= 0 || timeout > kMaxScriptSeconds)
            return "an until timeout must be more than 0 and at most " +
                   std::to_string(int(kMaxScriptSeconds)) + " seconds";
        command.words = {condition, args[1]};
        command.numbers = {timeout};
        return "";
    }
    // monkey
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "quit"))
        return "monkey takes a time and optionally quit: monkey 60 [quit]";
    float seconds = 0;
    if (!toNumber(args[0], seconds)) return notANumber(args[0]);
    if (seconds < 0 || seconds > kMaxScriptSeconds) return timeRange();
    command.numbers = {seconds};
    if (args.size() == 2) command.words = {"quit"};
    return "";
}

std::string checkWords(const std::string& name, const std::vector<std::string>& words) {
    if (name == "key") {
        if (words.size() != 1 || words[0] != "back") return "key takes one argument: back";
    } else if (name == "screenshot") {
        if (words.size() != 1) return "screenshot takes one argument: FILE";
    } else if (name == "window") {
        std::string usage = "window takes W H, fullscreen or windowed";
        if (words.size() == 1) {
            if (words[0] != "fullscreen" && words[0] != "windowed") return usage;
        } else if (words.size() == 2) {
            // Comparing with floor refuses fractions: 600.5 differs from 600, while 600.0 passes.
            // The numbers serve just for this check, as the command keeps the words as written.
            for (const std::string& word : words) {
                float side = 0;
                if (!toNumber(word, side) || side != std::floor(side) || side < 64 || side > 4096)
                    return "a window side must be a whole number from 64 to 4096, not " +
                           quoted(word);
            }
        } else {
            return usage;
        }
    } else if (name == "host") {
        if (words.empty()) return "host needs an event";
        auto it = hostEvents().find(words[0]);
        if (it == hostEvents().end()) return "unknown host event " + quoted(words[0]);
        // The subtraction cannot wrap below zero because an empty list has already been refused.
        if (words.size() - 1 != it->second)
            return "host " + words[0] + " takes " + std::to_string(it->second) + " argument(s)";
        if (words[0] == "dialog") {
            float button = 0;
            if (!toNumber(words[1], button) || button != std::floor(button) || button < 0 ||
                button > kMaxDialogButton)
                return "host dialog takes a button number from 0 to " +
                       std::to_string(kMaxDialogButton) + ", not " + quoted(words[1]);
        }
    }
    return "";
}
}  // namespace

bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptCommand>& commands, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    commands.clear();
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted as well, so the number matches the line in the file.
        ++number;
        auto fail = [&](const std::string& why) {
            error = engine::concat(fileName, ":", std::to_string(number), ": ", why);
            return false;
        };
        std::vector<std::string> args;
        if (!splitWords(line, args)) return fail("a quote is not closed");
        if (args.empty()) continue;
        std::string name = args.front();
        args.erase(args.begin());
        auto shape = shapes().find(name);
        if (shape == shapes().end()) return fail("unknown command " + quoted(name));
        ScriptCommand command{shape->second.kind, {}, {}, number};
        // This form has to be caught before the numeric path, which would refuse "node" as not a
        // number.
        if ((command.kind == Kind::Tap || command.kind == Kind::Press) && !args.empty() &&
            args[0] == "node") {
            // tap node TEXT, press node TEXT S: the place comes from the scene when the
            // line runs.
            bool press = command.kind == Kind::Press;
            if (args.size() != (press ? 3u : 2u) || args[1].empty())
                return fail(press ? "press node takes a text and a time"
                                  : "tap node takes one text");
            if (press) {
                float seconds = 0;
                if (!toNumber(args[2], seconds)) return fail(notANumber(args[2]));
                if (seconds < 0 || seconds > kMaxScriptSeconds) return fail(timeRange());
                command.numbers = {seconds};
            }
            // A filled words list sets this form apart from the coordinate form, which fills only
            // numbers. For press the time is then the sole number.
            command.words = {args[1]};
            commands.push_back(std::move(command));
            continue;
        }
        if (command.kind == Kind::Until || command.kind == Kind::Monkey) {
            if (std::string why = checkMixed(name, args, command); !why.empty()) return fail(why);
        } else if (shape->second.numbers >= 0) {
            // fingers: two held (5 numbers), or the second one dragged (7).
            bool fingersDragged = command.kind == Kind::Fingers && args.size() == 7;
            if (int(args.size()) != shape->second.numbers && !fingersDragged)
                return fail(name + " takes " + std::to_string(shape->second.numbers) +
                            (command.kind == Kind::Fingers ? " or 7" : "") + " number(s)");
            for (const std::string& arg : args) {
                float value = 0;
                if (!toNumber(arg, value)) return fail(notANumber(arg));
                command.numbers.push_back(value);
            }
            // In these commands the time comes last. For "drag 10 20 300 20 0.5" back() is 0.5 and
            // the first four numbers are checked as coordinates; "wait 2" has no coordinates at
            // all. Commands without arguments are not timed, so back() is not called on an empty
            // list.
            bool timed = command.kind == Kind::Wait || command.kind == Kind::Press ||
                         command.kind == Kind::Drag || command.kind == Kind::Fingers;
            if (timed && (command.numbers.back() < 0 || command.numbers.back() > kMaxScriptSeconds))
                return fail(timeRange());
            // Every number before a time is a window coordinate.
            size_t points = command.numbers.size() - (timed ? 1 : 0);
            for (size_t i = 0; i < points; ++i) {
                if (command.numbers[i] < kMinCoordinate || command.numbers[i] > kMaxCoordinate)
                    return fail("a coordinate must be from " + std::to_string(kMinCoordinate) +
                                " to " + std::to_string(kMaxCoordinate) + " pixels, not " +
                                quoted(args[i]));
            }
        } else {
            if (std::string why = checkWords(name, args); !why.empty()) return fail(why);
            command.words = args;
        }
        commands.push_back(std::move(command));
    }
    // A script with nothing but blanks and comments succeeds with an empty list. The error string
    // is left untouched on success, so the return value is what tells the outcome.
    return true;
}

}  // namespace host
