// The scene-graph dump of the automation script: one log line per node,
//   "Dump: " + two spaces per depth + class + " box=X,Y,W,H visible=0|1 opacity=N"
//   [+ " texture=<file>"] [+ " skeleton=<file> animation=<name>"]
//   [+ " textbox=X,Y,W,H" for labels: where their lines are set] [+ " text=<text>"]
// with the box in window pixels, origin bottom-left. A skeleton's box is the
// bounds of its current pose; its animation is the one on track 0 (empty when
// the track is empty).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

namespace host {

struct DumpEntry {
    int depth = 0;
    std::string type;
    engine::Rect box;
    bool visible = false;
    int opacity = 0;
    std::string texture, skeleton, animation, text;
    bool skeletonNode = false;
    bool hasTextBox = false;
    engine::Rect textBox;
    std::string line() const;
};

std::vector<DumpEntry> dumpEntries(engine::Node* root);
std::vector<std::string> dumpScene(engine::Node* root);

}  // namespace host
