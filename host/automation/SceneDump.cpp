/*
 * Writes a scene tree as text, one line a node, for reading or comparing. dumpNode walks the tree
 * depth first and copies what it needs from each node into a DumpEntry, and DumpEntry::line
 * formats such an entry without touching the scene again. dumpEntries gives the entries
 * themselves, and dumpScene gives their lines in the same order.
 */
#include "automation/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace host {

namespace {
// The first search path that starts the name wins, so the order of the paths matters when one lies
// inside another. A path under none of them, nor under the resource root, is returned whole.
std::string shortPath(const std::string& path) {
    // Show asset names as the game spells them, not as absolute paths.
    for (const std::string& dir : engine::FileUtils::getInstance()->getSearchPaths())
        if (path.rfind(dir, 0) == 0) return path.substr(dir.size());
    const std::string& root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    if (path.rfind(root, 0) == 0) return path.substr(root.size());
    return path;
}

// The picture a node draws itself, if any.
engine::Texture2D* pictureOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getTexture();
    if (auto* slices = dynamic_cast<engine::Scale9Sprite*>(node)) return slices->getTexture();
    if (auto* button = dynamic_cast<engine::Button*>(node))
        return button->getShownRenderer() ? button->getShownRenderer()->getTexture() : nullptr;
    if (auto* progress = dynamic_cast<engine::ProgressTimer*>(node))
        return progress->getSprite() ? progress->getSprite()->getTexture() : nullptr;
    return nullptr;
}

// A hidden node is recorded too, with its children, and visible tells of the node's own flag. The
// node must not be null.
void dumpNode(engine::Node* node, int depth, std::vector<DumpEntry>& entries) {
    DumpEntry entry;
    entry.depth = depth;
    entry.type = node->getDescription();
    engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    const engine::Size& size = node->getContentSize();
    entry.box = toWorld.applyToRect(engine::Rect(0, 0, size.width, size.height));
    entry.visible = node->isVisible();
    entry.opacity = int(node->getDisplayedOpacity());
    if (engine::Texture2D* texture = pictureOf(node)) entry.texture = shortPath(texture->getPath());
    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(node)) {
        entry.skeletonNode = true;
        entry.skeleton = skeleton->getSkeletonFile();
        // With nothing playing on track 0 the name stays empty, and the line ends its skeleton
        // part with a bare "animation=".
        if (engine::TrackEntry* track = skeleton->getCurrent(0))
            entry.animation = track->getAnimation().getName();
        // A skeleton has no content size: its box is where its pose is now.
        entry.box = toWorld.applyToRect(skeleton->getSkeletonBounds());
    }
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        // Where the lines are set, which a box larger than the text does not show.
        entry.hasTextBox = true;
        entry.textBox = toWorld.applyToRect(label->getTextRect());
    }
    entry.text = node->getDumpText();
    // Stored before the children are visited, so a parent's line stands above theirs and depth
    // alone is enough to rebuild the tree.
    entries.push_back(std::move(entry));
    for (engine::Node* child : node->getChildren()) dumpNode(child, depth + 1, entries);
}
}  // namespace

std::string DumpEntry::line() const {
    char buffer[256];
    // Only numbers go through the fixed buffer, where their length is bounded. Names and texts are
    // appended to the string instead, so a long one is not cut.
    snprintf(buffer, sizeof buffer, " box=%ld,%ld,%ld,%ld visible=%d opacity=%d",
             std::lround(box.getMinX()), std::lround(box.getMinY()), std::lround(box.size.width),
             std::lround(box.size.height), visible ? 1 : 0, opacity);
    // Two spaces a level: depth 3 puts 6 spaces before the type. The buffer is copied here, which
    // frees it for the text box below.
    std::string result = "Dump: " + std::string(size_t(depth) * 2, ' ') + type + buffer;
    if (!texture.empty()) result += " texture=" + texture;
    if (skeletonNode) result += " skeleton=" + skeleton + " animation=" + animation;
    if (hasTextBox) {
        snprintf(buffer, sizeof buffer, " textbox=%ld,%ld,%ld,%ld", std::lround(textBox.getMinX()),
                 std::lround(textBox.getMinY()), std::lround(textBox.size.width),
                 std::lround(textBox.size.height));
        result += buffer;
    }
    // Comes last, so a text with spaces or '=' in it cannot be mistaken for a later field.
    if (!text.empty()) result += " text=" + text;
    return result;
}

std::vector<DumpEntry> dumpEntries(engine::Node* root) {
    std::vector<DumpEntry> entries;
    // A null root gives an empty list, and so no lines from dumpScene.
    if (root) dumpNode(root, 0, entries);
    return entries;
}

std::vector<std::string> dumpScene(engine::Node* root) {
    std::vector<std::string> lines;
    for (const DumpEntry& entry : dumpEntries(root)) lines.push_back(entry.line());
    return lines;
}

}  // namespace host
