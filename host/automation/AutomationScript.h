// The automation script: one command a line, '#' starts a comment, coordinates
// in window pixels with the origin at the bottom-left. A word in double quotes may
// hold spaces and '#' (\" and \\ inside stand for " and \).
//   wait S | tap X Y | tap node TEXT | press X Y S | press node TEXT S | drag X1 Y1 X2 Y2 S | key
//   back screenshot FILE | dump | host EVENT ARGS... | quit fingers X1 Y1 X2 Y2 [X3 Y3] S (a first
//   finger held at X1,Y1 and a second at X2,Y2, moved to X3,Y3 when given, for S seconds; the
//   second lifts first) until log REGEX|node TEXT|gone TEXT TIMEOUT | stats | monkey S [quit] click
//   X Y (a mouse click at window point X,Y counted from the top-left, as the window system gives
//   it, mapped to the scene as a real click is) window W H | window fullscreen | window windowed
//   (as the window manager would)
// The whole file is checked before anything runs.
#pragma once

#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Press,
        Drag,
        Key,
        Screenshot,
        Dump,
        Host,
        Quit,
        Until,
        Stats,
        Monkey,
        Fingers,
        Click,
        Window
    };
    Kind kind;
    std::vector<float> numbers;  // seconds and coordinates, in the order written
    // tap node's text; key name, file, host event and its arguments; until's condition and its
    // text; monkey's "quit"; window's size or fullscreen/windowed.
    std::vector<std::string> words;
    int line = 0;
};

// Parses `text`; on the first bad line returns false with `error` naming
// `fileName` and the line.
bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptCommand>& commands, std::string& error);

}  // namespace host
