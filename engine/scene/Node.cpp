/*
 * Keeps a tree of nodes, passes stage events down it and draws it in order. A child added to a
 * running parent enters at once; removal runs the exit hooks, then cleanup if asked for, then the
 * release. Entering resumes and exiting pauses the node's schedules and actions, which the
 * director's managers hold with the node as target. Drawing carries transforms, opacity and colour
 * down the tree, and near the root skips what a later child hides. Children are sorted lazily,
 * when an ordered walk needs them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
unsigned long gNextArrival = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {
    // Off stage until entered: schedules and actions wait for onEnter.
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

Node::~Node() {
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared first;
        // otherwise it would point at freed memory, and the assert in addChild would refuse the
        // child a new parent.
        child->_parent = nullptr;
        child->release();
    }
    _actionManager->removeAllActionsFromTarget(this);
    _actionManager->resumeTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
}

Node* Node::create() { return engine::create<Node>(); }

bool Node::init() { return true; }

// --- children

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild: the child is null");
    assert(!child->_parent && "addChild: the child already has a parent; remove it first");
    assert(child != this && "addChild: a node cannot be its own child");
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++gNextArrival;
    if (tag != -1) child->_tag = tag;
    _children.push_back(child);
    _childrenDirty = true;
    markDrawChanged();
    // A child is linked by now, so its hooks can use getParent. With the parent off stage nothing
    // runs here; the parent's onEnter reaches the child later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    child->setName(name);
}

// Does nothing for a node that is not a child. With cleanup false the child's actions and
// schedules are kept, paused by onExit if it was on stage, so a caller holding its own reference
// can add it again and have them go on. The release is the last use of the child because it may
// destroy it.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Find it again: the exit hooks may have changed the child list.
    it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
    child->release();
    markDrawChanged();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    auto children = _children;
    for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy: adding or removing children while looping over it would
    // invalidate the loop, which is why the lifecycle hooks below copy it first.
    return _children;
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    markDrawChanged();
    // Only flags the parent; the sort waits for the next ordered walk. The arrival number is kept,
    // so a node that returns to its old z-order also returns to its old place among equals.
    if (_parent) _parent->_childrenDirty = true;
}

// --- geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    markDrawChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {size.width * _anchorPoint.x, size.height * _anchorPoint.y};
}

float Node::getLeftEdge() const { return x() - ax(); }
float Node::getBottomEdge() const { return y() - ay(); }

float Node::getRightEdge() const {
    float anchor = getAnchorPoint().x;
    return anchor > 0 ? x() + sw() * (1 - anchor) : x() + sw();
}

float Node::getTopEdge() const {
    float anchor = getAnchorPoint().y;
    return anchor > 0 ? y() + sh() * (1 - anchor) : y() + sh();
}

void Node::runActionWithDelay(Action* action, float delay) {
    runAction(Sequence::create({DelayTime::create(delay), static_cast<FiniteTimeAction*>(action)}));
}

// --- colour and opacity

uint8_t Node::getDisplayedOpacity() const {
    float opacity = _opacity / 255.0f;
    // The walk ends at the first ancestor that does not cascade, so nothing above it counts.
    // Opacity 128 under a cascading parent of 128 gives 0.502 * 0.502 * 255, which rounds to 64.
    for (const Node* p = _parent; p && p->_cascadeOpacity; p = p->_parent) {
        opacity *= p->_opacity / 255.0f;
    }
    return uint8_t(std::lround(opacity * 255));
}

DrawState Node::stateFor(const DrawState& parent) const {
    // `parent` holds what the parent passes down: its own values when it
    // cascades, plain white and 1 when it does not.
    DrawState own;
    own.opacity = parent.opacity * (_opacity / 255.0f);
    own.color = {uint8_t(parent.color.r * _color.r / 255), uint8_t(parent.color.g * _color.g / 255),
                 uint8_t(parent.color.b * _color.b / 255)};
    return own;
}

// --- actions and schedules

Action* Node::runAction(Action* action) {
    assert(action && "runAction: the action is null");
    // An action given to a node that is off stage or paused is added but held; resume, which
    // onEnter also calls, sets it going.
    _actionManager->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAction(Action* action) { _actionManager->removeAction(action); }
void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return _actionManager->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Both lambdas hold a bare this, so the destructor has to unschedule this target before the
    // node goes. They call virtual methods, so a subclass's own update and idle time are used.
    _scheduler->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, [this] { return getUpdateIdleTime(); });
}

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    _scheduler->schedule(std::move(callback), this, interval, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    _scheduler->schedule(std::move(callback), this, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    // The paused state is read before the clearing and put back after it, so a schedule added to
    // an off-stage node after cleanup still waits for onEnter.
    bool paused = _scheduler->isTargetPaused(this);
    _scheduler->unscheduleAllForTarget(this);
    if (paused) _scheduler->pauseTarget(this);
}

void Node::pause() {
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : std::vector<Node*>(_children)) child->cleanup();
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children enter, so that a child added here by one of their enter hooks is
    // entered by addChild. The loop runs over a copy and does not enter it a second time. This
    // node's own schedules and actions resume after its children have entered.
    _running = true;
    for (Node* child : std::vector<Node*>(getChildren())) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : std::vector<Node*>(getChildren())) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (Node* child : std::vector<Node*>(getChildren())) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child that an exit hook adds here is not entered on a
    // stage that is being left.
    _running = false;
    for (Node* child : std::vector<Node*>(getChildren())) child->onExit();
}

// --- spaces and drawing

AffineTransform Node::getNodeToParentTransform() const {
    // position * rotation (clockwise) * scale * -anchor
    float radians = -_rotation * kPi / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t{cosine * _scaleX, sine * _scaleX, -sine * _scaleY, cosine * _scaleY, 0, 0};
    // The offset puts the anchor exactly on _position. Size 100 by 50, anchor (0.5, 0.5), scale 2
    // and position (200, 100) without rotation give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25
    // = 50.
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 p = _parent ? _parent->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(p);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 const DrawState& parent) {
    if (!_visible) return;
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    DrawState own = stateFor(parent);
    DrawState passed;
    passed.opacity = _cascadeOpacity ? own.opacity : 1.0f;
    passed.color = _cascadeColor ? own.color : Color3B::WHITE;
    sortChildrenIfNeeded();
    // At the root and its children (a screen's layer), whatever a later child
    // covers completely (a screen opened over another) is left out: it would be
    // drawn only to be painted over.
    bool nearRoot = !_parent || !_parent->_parent;
    size_t first = nearRoot ? firstUncoveredChild(toWorld, passed) : 0;
    // The node paints between its negative and its other children. If the first uncovered child
    // has a z-order below 0, this node's draw comes after it and may still show; at 0 or above,
    // that child hides it.
    bool drawSelf = first == 0 || _children[first]->_localZOrder < 0;
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        if (i >= first) _children[i]->visit(renderer, toWorld, passed);
    if (drawSelf) draw(renderer, toWorld, own);
    for (; i < _children.size(); ++i)
        if (i >= first) _children[i]->visit(renderer, toWorld, passed);
}

size_t Node::firstUncoveredChild(const AffineTransform& toWorld, const DrawState& passed) {
    constexpr int kDepth = 3;
    Size win = Director::getInstance()->getWinSize();
    Rect target(0, 0, win.width, win.height);
    size_t first = 0;
    // Searches from the top down and stops at the highest child that fills the window. Index 0 is
    // not tested, as it has no sibling beneath it to leave out and the result would be 0 either
    // way. With 3 children k takes 2, then 1; an empty list ends the loop at once.
    for (size_t k = _children.size(); k-- > 1;) {
        const Node* child = _children[k];
        if (child->_visible &&
            child->coversTarget(toWorld.concat(child->getNodeToParentTransform()),
                                child->stateFor(passed), target, kDepth)) {
            first = k;
            break;
        }
    }
    // Written for each child, so one that has come back into view since the last drawing is
    // cleared too. Only a visit near the root refreshes these flags.
    for (size_t j = 0; j < _children.size(); ++j) _children[j]->_covered = j < first;
    return first;
}

bool Node::drawCovers(const AffineTransform&, const DrawState&, const Rect&) const { return false; }

bool Node::coversTarget(const AffineTransform& toWorld, const DrawState& state, const Rect& target,
                        int depth) const {
    if (!_visible) return false;
    if (drawCovers(toWorld, state, target)) return true;
    if (depth <= 0) return false;
    DrawState passed;
    passed.opacity = _cascadeOpacity ? state.opacity : 1.0f;
    passed.color = _cascadeColor ? state.color : Color3B::WHITE;
    // Children are tested one at a time, so two halves that fill the window together do not count.
    // Transform and state are passed down as visit does it, so the answer matches what would be
    // drawn. Each level uses up one of depth, and at 0 only the node's own draw is asked.
    for (const Node* child : _children)
        if (child->_visible &&
            child->coversTarget(toWorld.concat(child->getNodeToParentTransform()),
                                child->stateFor(passed), target, depth - 1))
            return true;
    return false;
}

bool Node::isCovered() const {
    // The flag sits on the covered child itself, not on its descendants, so a node deep inside a
    // hidden screen learns of it through its ancestors.
    for (const Node* node = this; node; node = node->_parent)
        if (node->_covered) return true;
    return false;
}

bool Node::rectCovers(const AffineTransform& toWorld, const Size& size, const Rect& target) {
    // Only an upright rectangle (scaled and moved, not turned) is checked.
    if (toWorld.b != 0 || toWorld.c != 0) return false;
    Vec2 a = toWorld.apply({0, 0}), b = toWorld.apply({size.width, size.height});
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    // Every pixel's centre inside, with a little to spare for rounding.
    constexpr float kSpare = 0.25f;
    return minX <= target.getMinX() + kSpare && minY <= target.getMinY() + kSpare &&
           maxX >= target.getMaxX() - kSpare && maxY >= target.getMaxY() - kSpare;
}

void Node::draw(Renderer&, const AffineTransform&, const DrawState&) {}

void Node::walkVisible(const std::function<void(Node*)>& visitor) {
    if (!_visible) return;
    sortChildrenIfNeeded();
    // The visitor may add or remove children, so the walk keeps to a copy and i stays valid; such
    // changes to the list show in the next walk.
    auto children = _children;
    size_t i = 0;
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->walkVisible(visitor);
    visitor(this);
    for (; i < children.size(); ++i) children[i]->walkVisible(visitor);
}

}  // namespace engine
