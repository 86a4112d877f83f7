// Helpers of the first-look flows: boxes read straight from the dump lines, where
// the shared fixture's parsed nodes keep only the node's own box.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "HomeFlowFixture.h"

namespace homeflow {

struct Box {
    long x = 0, y = 0, w = 0, h = 0;
    bool found = false;
    bool inside(long left, long bottom, long right, long top) const {
        return x >= left && y >= bottom && x + w <= right && y + h <= top;
    }
};

// `key=X,Y,W,H` of a dump line.
inline Box boxField(const std::string& line, const std::string& key) {
    Box box;
    size_t at = line.find(" " + key + "=");
    if (at != std::string::npos)
        box.found = sscanf(line.c_str() + at + key.size() + 2, "%ld,%ld,%ld,%ld", &box.x, &box.y,
                           &box.w, &box.h) == 4;
    return box;
}

// The New Game sign of the first dump in `lines` and where its label's lines are set
// (the label's box when the dump does not say).
struct SignText {
    Box sign, text;
    std::string line;
};
inline SignText newGameSign(const std::vector<std::string>& lines) {
    SignText found;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(" NewGameButton box=") == std::string::npos) continue;
        found.sign = boxField(lines[i], "box");
        found.line = lines[i + 1];
        found.text = boxField(lines[i + 1], "textbox");
        if (!found.text.found) found.text = boxField(lines[i + 1], "box");
        break;
    }
    return found;
}

}  // namespace homeflow
