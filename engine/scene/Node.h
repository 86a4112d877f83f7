// The scene-graph node. Sections of this header:
//   creation and children   (a parent retains its children; draw order is local
//                            z-order, then order of arrival)
//   geometry                (position, anchor, content size, scale, rotation)
//   geometry helpers        (short accessors and edges used by every layout)
//   colour and opacity      (cascading to children when enabled)
//   actions and schedules   (through the director's managers, paused while the
//                            node is off stage)
//   lifecycle hooks         (enter, enter-transition-did-finish,
//                            exit-transition-did-start, exit)
//   spaces and drawing
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Touch;

// What a parent hands to its children while drawing.
struct DrawState {
    float opacity = 1.0f;  // 0..1, the product of every cascading ancestor
    Color3B color = Color3B::WHITE;
};

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- creation and children
    // Without a z-order the child keeps its own.
    void addChild(Node* child) { addChild(child, child->getLocalZOrder()); }
    virtual void addChild(Node* child, int localZOrder, int tag = -1);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (z-order, then arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // The class name shown by scene dumps.
    virtual std::string getDescription() const { return "Node"; }
    // The text a node shows (labels), for scene dumps; empty for most nodes.
    virtual std::string getDumpText() const { return ""; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    virtual void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    virtual void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor) {
        _anchorPoint = anchor;
        markDrawChanged();
    }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size) {
        _contentSize = size;
        markDrawChanged();
    }
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale) {
        _scaleX = _scaleY = scale;
        markDrawChanged();
    }
    virtual void setScale(float scaleX, float scaleY) {
        _scaleX = scaleX;
        _scaleY = scaleY;
        markDrawChanged();
    }
    virtual void setScaleX(float scaleX) {
        _scaleX = scaleX;
        markDrawChanged();
    }
    virtual void setScaleY(float scaleY) {
        _scaleY = scaleY;
        markDrawChanged();
    }
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) {
        _rotation = degrees;
        markDrawChanged();
    }
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible) {
        if (_visible != visible) markDrawChanged();
        _visible = visible;
    }
    bool isVisible() const { return _visible; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // --- geometry helpers (values in the parent's space)
    float x() const { return getPositionX(); }
    float y() const { return getPositionY(); }
    void x(float v) { setPositionX(v); }
    void y(float v) { setPositionY(v); }
    void xy(float x, float y) { setPosition(x, y); }
    float w() const { return getContentSize().width; }
    float h() const { return getContentSize().height; }
    float sw() const { return w() * getScaleX(); }
    float sh() const { return h() * getScaleY(); }
    float ax() const { return sw() * getAnchorPoint().x; }
    float ay() const { return sh() * getAnchorPoint().y; }
    float getLeftEdge() const;
    float getRightEdge() const;
    float getBottomEdge() const;
    float getTopEdge() const;
    // Runs a pause of `delay` seconds followed by `action`, leaving other actions alone.
    void runActionWithDelay(Action* action, float delay);

    // --- colour and opacity
    virtual void setOpacity(uint8_t opacity) {
        if (_opacity != opacity) markDrawChanged();
        _opacity = opacity;
    }
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times that of every ancestor that cascades it.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) {
        _color = color;
        markDrawChanged();
    }
    const Color3B& getColor() const { return _color; }
    void setCascadeOpacityEnabled(bool enabled) {
        _cascadeOpacity = enabled;
        markDrawChanged();
    }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) {
        _cascadeColor = enabled;
        markDrawChanged();
    }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- actions and schedules
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // How long update() may go uncalled (Scheduler::IdleTime): 0, animating, unless
    // a subclass knows better.
    virtual float getUpdateIdleTime() const { return 0; }
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Holds this node's actions, schedules and touch listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }
    // Stops actions and schedules, recursively; called when a node leaves for good.
    virtual void cleanup();

    // --- lifecycle hooks
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }

    // --- spaces and drawing
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;
    // Whether a point in window pixels (a touch) falls inside the bounding box, tested
    // in the parent's space (in the window's when there is no parent).
    bool containsWorldPoint(const Vec2& worldPoint) const;
    // Draws this node and its children: children with z < 0, self, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       const DrawState& parent);
    // Draws this node alone. `state` already holds the cascaded values.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const DrawState& state);
    // Walks the drawn order (as visit does, visible nodes only) for hit ordering.
    void walkVisible(const std::function<void(Node*)>& visitor);
    // Whether this node's own draw, with `toWorld` and `state`, paints every pixel
    // of `target` (window pixels) opaquely; nodes that draw nothing say no.
    virtual bool drawCovers(const AffineTransform& toWorld, const DrawState& state,
                            const Rect& target) const;
    // Whether the node, or one of its children down to `depth` levels, paints
    // every pixel of `target` opaquely, so that nothing drawn before it shows.
    bool coversTarget(const AffineTransform& toWorld, const DrawState& state, const Rect& target,
                      int depth) const;
    // Counts the changes to anything that is drawn: a node's geometry, colour,
    // visibility and children, and what subclasses draw (picture, text, pose).
    // Every such change calls markDrawChanged(); a frame that finds the count
    // where the last drawn frame left it would draw the same picture.
    static uint64_t getDrawChanges() { return sDrawChanges; }
    static void markDrawChanged() { ++sDrawChanges; }
    // Whether the last drawing left this node or an ancestor out because something
    // drawn after it on the scene (a later child of the scene or of one of the
    // scene's children) covered the whole window. Animations that only
    // show (skeletons) hold while covered and go on where they were.
    bool isCovered() const;

protected:
    Node();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void sortChildrenIfNeeded() const;
    // The opacity and colour this node hands to its children and uses itself.
    DrawState stateFor(const DrawState& parent) const;
    // Whether the rectangle from the origin to `size`, drawn with `toWorld`, holds
    // the centre of every pixel of `target`.
    static bool rectCovers(const AffineTransform& toWorld, const Size& size, const Rect& target);

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

private:
    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _childrenDirty = false;
    Vec2 _position, _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1, _rotation = 0;
    bool _visible = true;
    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;
    int _tag = -1;
    std::string _name;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false, _cascadeColor = false;
    bool _running = false, _paused = true;
    bool _covered = false;
    inline static uint64_t sDrawChanges = 0;
    // Marks the children that a later one covers; returns the first that shows.
    size_t firstUncoveredChild(const AffineTransform& toWorld, const DrawState& passed);
};

}  // namespace engine
