/*
 * Keeps the registered listeners and calls them for touches, keys and custom events. Each dispatch
 * runs between beginDispatch and endDispatch, takes a sorted snapshot that holds references, and
 * asks isLive again before each call, since an earlier callback may have changed things. While a
 * dispatch runs, additions wait in _pending and removals only clear a flag; the outermost
 * endDispatch then settles both lists. A touch is offered to listeners once, when it begins, and
 * its later phases go only to those recorded in _claims under its id.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Numbers every node of the tree in drawing order.
void numberNodes(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Children with a negative z order are drawn before their parent, so the parent is numbered
    // between the two loops. This needs the children sorted by z order: with -1, 0 and 2 the first
    // child gets 0, the parent 1, the others 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberNodes(children[i], order);
    // The right side of an assignment is evaluated first, so the size is read before the new entry
    // goes in and numbering starts at 0.
    order[node] = order.size();
    for (; i < children.size(); ++i) numberNodes(children[i], order);
}

// The listeners of one dispatch, kept alive until it ends: a callback may remove
// any of them.
std::vector<RefPtr<EventListener>> held(const std::vector<EventListener*>& listeners) {
    return {listeners.begin(), listeners.end()};
}
}  // namespace

// Going through removal also clears the registered flag and node of listeners that somebody else
// still holds.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::add(EventListener* listener) {
    assert(listener && !listener->_registered && "a listener can be added only once");
    listener->_registered = true;
    // The stamp breaks ties between equal priorities. It is given here, not when a pending
    // listener joins, so the order of the calls to add is what counts.
    listener->_order = _nextOrder++;
    (_dispatching ? _pending : _listeners).emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(node && "addEventListenerWithSceneGraphPriority: the node is null");
    // The node and priority are set before add, so a listener is complete by the time it enters a
    // list.
    listener->_node = node;
    listener->_fixedPriority = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is reserved for node listeners");
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 needs no node and puts the callback behind the node listeners and those with a
    // negative priority.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

bool EventDispatcher::hasListener(const EventListener* listener) const {
    // Answers from the listener's own flag without searching the lists, so the pointer must still
    // refer to a living object.
    return listener && listener->_registered;
}

size_t EventDispatcher::getListenerCount() const {
    return size_t(std::count_if(_listeners.begin(), _listeners.end(),
                                [](const RefPtr<EventListener>& l) { return l->_registered; })) +
           _pending.size();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // This takes effect at once, even in the middle of a dispatch: the snapshot still contains the
    // listener, but isLive turns it down.
    listener->_registered = false;
    listener->_node = nullptr;
    if (_dispatching) return;  // released by endDispatch
    for (auto* list : {&_listeners, &_pending}) {
        auto it = std::find(list->begin(), list->end(), listener);
        if (it != list->end()) {
            // Released once the list is whole again: its destruction may remove others.
            RefPtr<EventListener> removed = std::move(*it);
            list->erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Matches are gathered first because removeEventListener may erase from the very lists being
    // walked.
    std::vector<EventListener*> matching;
    for (auto* list : {&_listeners, &_pending})
        for (EventListener* l : *list)
            if (l->_registered && l->_node == node) matching.push_back(l);
    for (EventListener* l : matching) removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    // Collected before removal for the same reason as in removeEventListenersForTarget; entries
    // whose flag is already cleared are passed over.
    std::vector<EventListener*> all;
    for (auto* list : {&_listeners, &_pending})
        for (EventListener* l : *list)
            if (l->_registered) all.push_back(l);
    for (EventListener* l : all) removeEventListener(l);
}

bool EventDispatcher::isLive(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled) return false;
    const Node* node = listener->_node;
    // A fixed priority needs no node. With priority 0 the node decides, and a listener without one
    // is not live.
    return listener->_fixedPriority != 0 || (node && node->isRunning() && !node->isPaused());
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) {
    // Three groups are sorted apart and then joined, so priorities -2, -1, 1 and 5 run in that
    // order with the node listeners between -1 and 1.
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : _listeners) {
        if (l->_type != type || !isLive(l)) continue;
        if (l->_fixedPriority < 0)
            before.push_back(l);
        else if (l->_fixedPriority > 0)
            after.push_back(l);
        else
            graph.push_back(l);
    }
    // Node listeners need the drawing order of the running scene; the walk over the
    // tree is made only when there are some (custom events mostly have none).
    std::unordered_map<const Node*, size_t> order;
    if (!graph.empty()) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberNodes(scene, order);
        // A running node may still lie outside the running scene's tree. Dropping its listeners
        // here is what lets the sort below use order.at without throwing; with no running scene
        // all of the group goes.
        std::erase_if(graph, [&order](const EventListener* l) { return !order.count(l->_node); });
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority
                                                      : a->_order < b->_order;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Front-most first; several listeners on one node keep the order they were added.
    std::stable_sort(graph.begin(), graph.end(),
                     [&order](const EventListener* a, const EventListener* b) {
                         // A higher number means drawn later, thus further in front, hence the
                         // reversed comparison: node 3 is asked before node 1.
                         size_t oa = order.at(a->_node), ob = order.at(b->_node);
                         return oa != ob ? oa > ob : a->_order < b->_order;
                     });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// A counter and not a flag, because a callback may dispatch another event before its own dispatch
// has ended.
void EventDispatcher::beginDispatch() { ++_dispatching; }

void EventDispatcher::endDispatch() {
    if (--_dispatching > 0) return;
    // The removed ones are released last, when both lists are settled: a listener's
    // destruction may remove others.
    std::vector<RefPtr<EventListener>> dropped;
    std::erase_if(_listeners, [&dropped](const RefPtr<EventListener>& l) {
        if (l->_registered) return false;
        // This second reference keeps the listener alive while erase_if closes the gaps in the
        // list.
        dropped.push_back(l);
        return true;
    });
    // A listener both added and removed during the dispatch never reaches _listeners.
    for (RefPtr<EventListener>& l : _pending) {
        if (l->_registered)
            _listeners.push_back(std::move(l));
        else
            dropped.push_back(std::move(l));
    }
    // The counter is back at 0 here, so a removal set off by the releases below erases from the
    // lists directly; _pending must be empty by then.
    _pending.clear();
    dropped.clear();
}

void EventDispatcher::dispatchTouchEvent(TouchPhase phase, Touch* touch) {
    if (!_enabled || !touch) return;
    // A callback may let go of the touch, which is still needed for its id and for the listeners
    // that follow.
    RefPtr<Touch> keepTouch(touch);
    beginDispatch();
    if (phase == TouchPhase::Began) {
        // Claims can be left from an earlier touch with the same id, for instance when it ended
        // while the dispatcher was disabled.
        _claims[touch->getID()].clear();
        std::vector<RefPtr<EventListener>> listeners =
            held(ordered(EventListener::Type::TouchOneByOne));
        for (EventListener* l : listeners) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            if (!isLive(l) || !touchListener->onTouchBegan) continue;
            Event event;
            event.setCurrentTarget(l->_node);
            if (!touchListener->onTouchBegan(touch, &event)) continue;
            // The claim holds a reference, so a claimant removed before the touch ends stays
            // allocated and is merely skipped by isLive.
            _claims[touch->getID()].emplace_back(l);
            // Listeners further back are not even asked, so they cannot claim and get no later
            // phase of this touch either.
            if (touchListener->isSwallowTouches()) break;
        }
    } else {
        // A copy, because the entry may be erased just below and a callback may dispatch touches
        // that change _claims.
        auto claims = _claims[touch->getID()];
        bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
        if (last) _claims.erase(touch->getID());
        for (EventListener* l : claims) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            if (isLive(l)) {
                Event event;
                event.setCurrentTarget(l->_node);
                auto& callback = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                                 : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                              : touchListener->onTouchCancelled;
                if (callback) {
                    auto copy = callback;  // the callback may replace itself
                    copy(touch, &event);
                }
                // A listener that swallowed at the start is already the last claimant; this
                // matters when swallowing is switched on later.
                if (touchListener->isSwallowTouches()) break;
            }
        }
    }
    endDispatch();
}

void EventDispatcher::dispatchKeyboardEvent(KeyCode key, bool pressed) {
    if (!_enabled) return;
    beginDispatch();
    std::vector<RefPtr<EventListener>> listeners = held(ordered(EventListener::Type::Keyboard));
    for (EventListener* l : listeners) {
        if (!isLive(l)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(l);
        // Copied, so a callback may replace itself while it runs.
        auto callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        // Each listener gets a fresh event, so the stop flag tested below can only come from the
        // listener just called.
        Event event;
        event.setCurrentTarget(l->_node);
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
    endDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives on the stack, so a listener must not keep the pointer after its callback
    // returns.
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(EventCustom* event) {
    if (!_enabled) return;
    beginDispatch();
    // The snapshot covers custom listeners of every name; the loop picks out the matching ones.
    std::vector<RefPtr<EventListener>> listeners = held(ordered(EventListener::Type::Custom));
    for (EventListener* l : listeners) {
        auto* custom = static_cast<EventListenerCustom*>(l);
        if (!isLive(l) || custom->getEventName() != event->getEventName() || !custom->onEvent)
            continue;
        // One event object passes through all the listeners, so user data set by one is seen by
        // the next. Only the target changes each time.
        event->setCurrentTarget(l->_node);
        auto callback = custom->onEvent;
        callback(event);
        if (event->isStopped()) break;
    }
    endDispatch();
}

}  // namespace engine
