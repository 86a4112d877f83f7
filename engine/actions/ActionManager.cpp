/*
 * Keeps a list of actions paired with their targets and steps them each frame. Removal has two
 * phases: removeEntry marks an entry and stops its action, and purge erases marked entries once no
 * update pass is running. This keeps indexes valid while an action's step adds or removes others.
 * Pausing works per target, so it holds back all the actions of that node.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() = default;

// Passing paused as true pauses the whole target, while false does not resume one that is already
// paused.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    _entries.push_back({action, target});
    if (paused) _paused.insert(target);
    action->startWithTarget(target);
}

// The mark is set before stop runs, so a nested removal of the same entry does nothing. The entry
// is not touched after stop, which may add actions and so move the vector's storage.
void ActionManager::removeEntry(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    RefPtr<Action> action = std::move(entry.action);  // released when the entry is done with
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].action == action && !_entries[i].removed) {
            removeEntry(_entries[i]);
            break;
        }
    purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].target == target) removeEntry(_entries[i]);
    purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].target == target && !_entries[i].removed &&
            _entries[i].action->getTag() == tag) {
            removeEntry(_entries[i]);
            break;
        }
    purge();
}

// Gives the first match in order of arrival, or null. The removed test must precede getTag,
// because a removed entry holds no action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : _entries)
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag)
            return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return size_t(std::count_if(_entries.begin(), _entries.end(), [target](const Entry& e) {
        return e.target == target && !e.removed;
    }));
}

// With 1.5 and 0.4 seconds left on two delays the result is 0.4; with nothing to wait for it is
// infinity.
float ActionManager::getIdleTime() const {
    float idle = std::numeric_limits<float>::infinity();
    for (const Entry& e : _entries) {
        if (e.removed || _paused.count(e.target)) continue;
        if (dynamic_cast<const RepeatForever*>(e.action.get()) && e.target->isCovered()) continue;
        idle = std::min(idle, std::max(0.0f, e.action->getIdleTime()));
        if (idle <= 0) return 0;
    }
    return idle;
}

void ActionManager::pauseTarget(const Node* target) { _paused.insert(target); }
void ActionManager::resumeTarget(const Node* target) { _paused.erase(target); }

void ActionManager::update(float dt) {
    _updating = true;
    // Actions started during this pass wait for the next frame.
    size_t count = _entries.size();
    // Goes by index because a step may add entries, which would invalidate references and
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].removed || _paused.count(_entries[i].target)) continue;
        RefPtr<Action> action = _entries[i].action;
        RefPtr<Node> target(_entries[i].target);
        action->step(dt);
        // The step may have added entries (reallocating) or removed this one.
        if (!_entries[i].removed && action->isDone()) removeEntry(_entries[i]);
    }
    _updating = false;
    purge();
}

void ActionManager::purge() {
    if (_updating) return;
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
