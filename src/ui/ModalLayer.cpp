/*
 * Sizes a colour layer to the director's window and gives it a single touch listener; a later
 * window change only resizes the layer.
 */
#include "ui/ModalLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"

namespace Game {

ModalLayer* ModalLayer::create(const engine::Color4B& colour) {
    return engine::create<ModalLayer>(colour);
}

bool ModalLayer::initWithColor(const engine::Color4B& colour) {
    auto* director = engine::Director::getInstance();
    engine::Size window = director->getWinSize();
    if (!LayerColor::init(colour, window.width, window.height)) return false;
    if (_touchListener) return true;  // a screen that initialises twice keeps one listener
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // Returning true claims the touch. Swallowing works only on claimed touches, so with false
    // they would go on to the nodes below.
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void ModalLayer::layOutForWindow() {
    setContentSize(engine::Director::getInstance()->getWinSize());
}

}  // namespace Game
