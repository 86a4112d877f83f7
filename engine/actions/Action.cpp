/*
 * Default behaviour for actions: remember the target, count as done, ignore progress.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { _originalTarget = _target = target; }
void Action::stop() { _target = nullptr; }
bool Action::isDone() const { return true; }
void Action::update(float) {}

}  // namespace engine
