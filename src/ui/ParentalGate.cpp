/*
 * Replaces a widget's click handling with a timed press: the touch callback notes when a press
 * begins and, when it ends, picks the action or the warning by the time elapsed.
 */
#include "ui/ParentalGate.h"

#include <memory>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "ui/WarningMessageBox.h"

namespace Game {

void ParentalGate::guard(engine::Widget* widget, std::function<void()> action) {
    // Shared because copying a std::function copies its lambda: every copy must see the same press
    // time.
    auto pressedAt = std::make_shared<int64_t>(0);
    widget->addClickEventListener(nullptr);
    widget->addTouchEventListener(
        [pressedAt, action = std::move(action)](engine::Ref*, engine::Widget::TouchEventType type) {
            using Type = engine::Widget::TouchEventType;
            if (type == Type::BEGAN) {
                *pressedAt = engine::Clock::nowMilliseconds();
                return;
            }
            if (type != Type::ENDED) return;
            // A hold of exactly kHoldMilliseconds passes; only a smaller difference is refused.
            if (engine::Clock::nowMilliseconds() - *pressedAt < kHoldMilliseconds) {
                showHoldLongerWarning();
                return;
            }
            // A copy: the action may take the widget and this callback away.
            std::function<void()> run = action;
            run();
        });
}

void ParentalGate::showHoldLongerWarning() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) scene->addChild(WarningMessageBox::create(kHoldLongerKey, false));
}

}  // namespace Game
