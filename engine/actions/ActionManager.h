// Runs every node's actions, once per frame, in the order they were started.
// It retains each running action and, while stepping, its target, so an action
// that removes its own node (or stops itself) finishes its step safely.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Seconds until an action changes anything (Scheduler::IdleTime): the least
    // delay an action waits out, over the targets that are not paused; an
    // endless action on a node that a screen covers only shows, and goes on with
    // the time of the frames that run anyway.
    float getIdleTime() const;
    // Whether a frame is wanted for the actions: one runs on a target that is
    // not paused, other than an endless one on a node that a screen covers (it
    // only shows, and goes on with the time of the frames that run anyway).
    bool wantsFrames() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;  // null once removed
        Node* target;           // weak: the node removes its actions when it goes
        bool removed = false;
    };
    void removeEntry(Entry& entry);
    void purge();

    std::vector<Entry> _entries;  // in order of arrival
    std::unordered_set<const Node*> _paused;
    bool _updating = false;
};

}  // namespace engine
