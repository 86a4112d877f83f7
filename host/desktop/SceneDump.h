// The scene-graph dump of the automation script: one log line per node,
//   "Dump: " + two spaces per depth + class + " box=X,Y,W,H visible=0|1 opacity=N"
//   [+ " texture=<file>"] [+ " text=<text>"]
// with the box in window pixels, origin bottom-left.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

std::vector<std::string> dumpScene(engine::Node* root);

}  // namespace host
