/*
 * Runs one-off work as an action: step marks the action done and calls update(1), where each
 * subclass changes its target or calls its function. Without a target the node actions do nothing,
 * and neither does an empty function.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the same action run again after it has finished.
    _done = false;
}

void ActionInstant::step(float) {
    // Set before the work, which may stop and destroy this action.
    _done = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return engine::create<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    if (!_function) return;
    // Copy first: the function may stop this action and so destroy it.
    auto function = _function;
    function();
}

Show* Show::create() { return engine::create<Show>(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return engine::create<Hide>(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return engine::create<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParent();
}

}  // namespace engine
