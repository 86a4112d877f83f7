#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    return autoreleased(action);
}

void CallFunc::update(float) {
    if (!_function) return;
    // Copy first: the function may stop this action and so destroy it.
    auto function = _function;
    function();
}

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) { if (_target) _target->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) { if (_target) _target->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
void RemoveSelf::update(float) { if (_target) _target->removeFromParent(); }

}  // namespace engine
