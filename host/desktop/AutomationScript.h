// The automation script: one command a line, '#' starts a comment, coordinates
// in window pixels with the origin at the bottom-left.
//   wait S | tap X Y | press X Y S | drag X1 Y1 X2 Y2 S | key back
//   screenshot FILE | dump | host EVENT ARGS... | quit
//   fingers X1 Y1 X2 Y2 X3 Y3 S  (a first finger held, a second one dragged)
// The whole file is checked before anything runs.
#pragma once

#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Drag, Key, Screenshot, Dump, Host, Quit, Fingers };
    Kind kind;
    std::vector<float> numbers;     // seconds and coordinates, in the order written
    std::vector<std::string> words;  // key name, file, host event and its arguments
    int line = 0;
};

// Parses `text`; on the first bad line returns false with `error` naming
// `fileName` and the line.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& commands,
                 std::string& error);

}  // namespace host
