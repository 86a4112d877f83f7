#include "desktop/AutomationScript.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

namespace host {

namespace {
using Kind = ScriptCommand::Kind;

struct Shape {
    Kind kind;
    int numbers;  // count of numeric arguments (-1: words only)
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {Kind::Wait, 1}},   {"tap", {Kind::Tap, 2}},
        {"press", {Kind::Press, 3}}, {"drag", {Kind::Drag, 5}},
        {"key", {Kind::Key, -1}},    {"screenshot", {Kind::Screenshot, -1}},
        {"dump", {Kind::Dump, 0}},   {"host", {Kind::Host, -1}},
        {"quit", {Kind::Quit, 0}},   {"until", {Kind::Until, -1}},
        {"stats", {Kind::Stats, 0}}, {"monkey", {Kind::Monkey, -1}},
    };
    return table;
}

// Host events and how many arguments each takes.
const std::map<std::string, size_t>& hostEvents() {
    static const std::map<std::string, size_t> table = {
        {"dialog", 1}, {"interstitial-show", 0}, {"interstitial-dismiss", 0},
        {"push", 2},   {"background", 0},        {"foreground", 0},
    };
    return table;
}

bool toNumber(const std::string& word, float& value) {
    char* end = nullptr;
    value = strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value);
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
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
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
    if (name == "until") {
        if (args.size() != 3)
            return "until takes a condition, its text and a timeout: until log REGEX 10";
        const std::string& condition = args[0];
        if (condition != "log" && condition != "node" && condition != "gone")
            return "until knows log, node and gone, not '" + condition + "'";
        if (args[1].empty()) return "until " + condition + " needs a text";
        if (condition == "log") {
            try {
                std::regex check(args[1]);
            } catch (const std::regex_error&) {
                return "'" + args[1] + "' is not a regular expression";
            }
        }
        float timeout = 0;
        if (!toNumber(args[2], timeout)) return "'" + args[2] + "' is not a number";
        if (timeout <= 0) return "an until timeout must be more than 0 seconds";
        command.words = {condition, args[1]};
        command.numbers = {timeout};
        return "";
    }
    // monkey
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "quit"))
        return "monkey takes a time and optionally quit: monkey 60 [quit]";
    float seconds = 0;
    if (!toNumber(args[0], seconds)) return "'" + args[0] + "' is not a number";
    if (seconds < 0) return "a time cannot be negative";
    command.numbers = {seconds};
    if (args.size() == 2) command.words = {"quit"};
    return "";
}

std::string checkWords(const std::string& name, const std::vector<std::string>& words) {
    if (name == "key") {
        if (words.size() != 1 || words[0] != "back") return "key takes one argument: back";
    } else if (name == "screenshot") {
        if (words.size() != 1) return "screenshot takes one argument: FILE";
    } else if (name == "host") {
        if (words.empty()) return "host needs an event";
        auto it = hostEvents().find(words[0]);
        if (it == hostEvents().end()) return "unknown host event '" + words[0] + "'";
        if (words.size() - 1 != it->second)
            return "host " + words[0] + " takes " + std::to_string(it->second) + " argument(s)";
        if (words[0] == "dialog") {
            float button = 0;
            if (!toNumber(words[1], button) || button != std::floor(button))
                return "host dialog takes a button number";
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
        ++number;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<std::string> args;
        if (!splitWords(line, args)) return fail("a quote is not closed");
        if (args.empty()) continue;
        std::string name = args.front();
        args.erase(args.begin());
        auto shape = shapes().find(name);
        if (shape == shapes().end()) return fail("unknown command '" + name + "'");
        ScriptCommand command{shape->second.kind, {}, {}, number};
        if (command.kind == Kind::Until || command.kind == Kind::Monkey) {
            if (std::string why = checkMixed(name, args, command); !why.empty()) return fail(why);
        } else if (shape->second.numbers >= 0) {
            if (int(args.size()) != shape->second.numbers)
                return fail(name + " takes " + std::to_string(shape->second.numbers) +
                            " number(s)");
            for (const std::string& arg : args) {
                float value = 0;
                if (!toNumber(arg, value)) return fail("'" + arg + "' is not a number");
                command.numbers.push_back(value);
            }
            bool timed = command.kind == Kind::Wait || command.kind == Kind::Press ||
                         command.kind == Kind::Drag;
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
