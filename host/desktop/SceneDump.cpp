/*
 * Walks the scene graph depth first and builds one line of text for each node, a parent before its
 * children and the children in the order the node holds them. The lines are returned, not logged.
 * Labels also get a textbox field, and a node's text goes last because it may hold spaces that
 * would blur any field after it.
 */
#include "desktop/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace host {

namespace {
// Cuts the first search path that the path starts with, else the default root, else nothing. Where
// one search folder lies inside another, their order decides how much is cut.
std::string shortPath(const std::string& path) {
    // Show asset names as the game spells them, not as absolute paths.
    for (const std::string& dir : engine::FileUtils::getInstance()->getSearchPaths())
        if (path.rfind(dir, 0) == 0) return path.substr(dir.size());
    const std::string& root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    if (path.rfind(root, 0) == 0) return path.substr(root.size());
    return path;
}

void dumpNode(engine::Node* node, int depth, std::vector<std::string>& lines) {
    const engine::Size& size = node->getContentSize();
    engine::Rect box = node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
    char buffer[256];
    // Position and size are rounded separately, so X plus W may miss the rounded right edge by
    // one: 0.5 and 10.5 print as 1 and 11, though the edge is at 11.
    snprintf(buffer, sizeof buffer, " box=%ld,%ld,%ld,%ld visible=%d opacity=%d", std::lround(box.getMinX()),
             std::lround(box.getMinY()), std::lround(box.size.width), std::lround(box.size.height),
             node->isVisible() ? 1 : 0, int(node->getDisplayedOpacity()));
    std::string line = "Dump: " + std::string(size_t(depth) * 2, ' ') + node->getDescription() + buffer;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture())
        line += " texture=" + shortPath(sprite->getTexture()->getPath());
    else if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node); panel && panel->getTexture())
        line += " texture=" + shortPath(panel->getTexture()->getPath());
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        // Where the lines are set, which a box larger than the text does not show.
        engine::Rect set = node->getNodeToWorldTransform().applyToRect(label->getTextRect());
        // The buffer can be used again because its first contents are already copied into the
        // line.
        snprintf(buffer, sizeof buffer, " textbox=%ld,%ld,%ld,%ld", std::lround(set.getMinX()),
                 std::lround(set.getMinY()), std::lround(set.size.width),
                 std::lround(set.size.height));
        line += buffer;
    }
    std::string text = node->getDumpText();
    if (!text.empty()) line += " text=" + text;
    lines.push_back(line);
    for (engine::Node* child : node->getChildren()) dumpNode(child, depth + 1, lines);
}
}  // namespace

std::vector<std::string> dumpScene(engine::Node* root) {
    std::vector<std::string> lines;
    // A null root gives an empty list.
    if (root) dumpNode(root, 0, lines);
    return lines;
}

}  // namespace host
