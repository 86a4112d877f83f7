/*
 * Pins a node's matching anchor point to a window corner, with ScreenLayout working out the
 * position.
 */
#include "ui/CornerPlacement.h"

#include "engine/scene/Node.h"
#include "ui/ScreenLayout.h"

namespace Game {

void placeInCorner(engine::Node* node, const engine::Vec2& corner, float margin) {
    node->setAnchorPoint(corner);
    node->setPosition(ScreenLayout::anchorPoint(corner, margin));
}

}  // namespace Game
