/*
 * Turns script text into a list of commands, one line at a time, and stops at the first bad line.
 * A table gives each command its kind and the form of its arguments: numbers are counted and
 * converted in parseScript, words go through checkWords. Errors travel back as text, which
 * parseScript prefixes with the file name and line.
 */
#include "desktop/AutomationScript.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/base/Concat.h"

namespace host {

namespace {
using Kind = ScriptCommand::Kind;

// A count of 0 still takes the numeric path, so dump and quit reject any argument.
struct Shape {
    Kind kind;
    int numbers;  // count of numeric arguments (-1: words only)
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {Kind::Wait, 1}},   {"tap", {Kind::Tap, 2}},   {"press", {Kind::Press, 3}},
        {"drag", {Kind::Drag, 5}},   {"key", {Kind::Key, -1}},  {"screenshot", {Kind::Screenshot, -1}},
        {"dump", {Kind::Dump, 0}},   {"host", {Kind::Host, -1}}, {"quit", {Kind::Quit, 0}},
    };
    return table;
}

// Host events and how many arguments each takes.
const std::map<std::string, size_t>& hostEvents() {
    static const std::map<std::string, size_t> table = {
        {"dialog", 1},     {"interstitial-show", 0}, {"interstitial-dismiss", 0},
        {"push", 2},       {"background", 0},        {"foreground", 0},
    };
    return table;
}

// The whole word must be consumed, so "12px" fails. An empty word would pass the end test, hence
// its own check, and isfinite refuses "nan", "inf" and overflows such as "1e99".
bool toNumber(const std::string& word, float& value) {
    char* end = nullptr;
    value = strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value);
}

// Returns the complaint, or an empty string when the words are acceptable.
std::string checkWords(const std::string& name, const std::vector<std::string>& words) {
    if (name == "key") {
        if (words.size() != 1 || words[0] != "back") return "key takes one argument: back";
    } else if (name == "screenshot") {
        if (words.size() != 1) return "screenshot takes one argument: FILE";
    } else if (name == "host") {
        if (words.empty()) return "host needs an event";
        auto it = hostEvents().find(words[0]);
        if (it == hostEvents().end()) return "unknown host event '" + words[0] + "'";
        // The event name itself is not counted: "push A B" has 3 words and 2 arguments.
        if (words.size() - 1 != it->second)
            return "host " + words[0] + " takes " + std::to_string(it->second) + " argument(s)";
        if (words[0] == "dialog") {
            float button = 0;
            // Whole values such as "2" or "2.0" pass, while "1.5" does not.
            if (!toNumber(words[1], button) || button != std::floor(button))
                return "host dialog takes a button number";
        }
    }
    return "";
}
}  // namespace

// After a failure, commands still holds the lines parsed before the bad one, so callers must go by
// the result.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& commands,
                 std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    commands.clear();
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, which keeps reported numbers equal to those in the
        // file.
        ++number;
        // A '#' cuts the line wherever it stands, even inside a word, so no argument can contain
        // one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        std::vector<std::string> args;
        // Words split at whitespace and quotes have no meaning, so a file name with a space counts
        // as two arguments.
        for (std::string word; words >> word;) args.push_back(word);
        auto fail = [&](const std::string& why) {
            error = engine::concat(fileName, ":", std::to_string(number), ": ", why);
            return false;
        };
        auto shape = shapes().find(name);
        if (shape == shapes().end()) return fail("unknown command '" + name + "'");
        ScriptCommand command{shape->second.kind, {}, {}, number};
        if (shape->second.numbers >= 0) {
            if (int(args.size()) != shape->second.numbers)
                return fail(name + " takes " + std::to_string(shape->second.numbers) + " number(s)");
            for (const std::string& arg : args) {
                float value = 0;
                if (!toNumber(arg, value)) return fail("'" + arg + "' is not a number");
                command.numbers.push_back(value);
            }
            bool timed = command.kind == Kind::Wait || command.kind == Kind::Press || command.kind == Kind::Drag;
            // Only the last number is a time; negative coordinates are accepted, so "tap -5 10"
            // passes and "wait -1" does not.
            if (timed && command.numbers.back() < 0) return fail("a time cannot be negative");
        } else {
            if (std::string why = checkWords(name, args); !why.empty()) return fail(why);
            command.words = args;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace host
