#include "ui/CornerPlacement.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "ui/ViewSettings.h"

namespace Game {

void placeInCorner(engine::Node* node, const engine::Vec2& corner, float margin) {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float inset = margin * ViewSettings::getGuiScale();
    node->setAnchorPoint(corner);
    node->setPosition(corner.x > 0 ? win.width - inset : inset,
                      corner.y > 0 ? win.height - inset : inset);
}

}  // namespace Game
