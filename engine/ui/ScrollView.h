// A scroll view: a clipped window onto an inner container that is dragged
// vertically, horizontally or both. Released with speed, the content glides on and
// slows down (inertia); with bounce on it may be pulled past an end and springs
// back. Timed scrolls to either end decelerate when attenuated.
//
// Children added to the scroll view go into the inner container, whose bottom-left
// corner sits at its position in the view: (0, 0) shows the bottom-left of the
// content, (view width - inner width, view height - inner height) its top-right.
//
// Events: SCROLLING for every move (dragged, gliding or timed), SCROLL_TO_<end> when
// the content arrives at an end, BOUNCE_<end> when it springs back from past one,
// and the begin/end markers. A touch that starts on a child widget and moves more
// than kChildCancelDistance pixels becomes a scroll: the child gets CANCELED.
#pragma once

#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    // Window pixels a finger must travel on a child before the view takes over.
    static constexpr float kChildCancelDistance = 8;

    static ScrollView* create();
    bool init() override;

    std::string getDescription() const override { return "ScrollView"; }

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view; the content's top-left is shown afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // Also keeps the inner container at least as large as the view.
    void setContentSize(const Size& size) override;

    // The layout of the inner container's children.
    void setLayoutType(Type type) override;
    Type getLayoutType() const override;

    // Children live in the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag = -1) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // `time` in seconds (0 jumps); attenuated scrolls start fast and slow down.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    // 0 is the top (or left) end, 100 the bottom (or right) end.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void jumpToTop() { scrollToTop(0, false); }
    void jumpToBottom() { scrollToBottom(0, false); }
    void jumpToLeft() { scrollToLeft(0, false); }
    void jumpToRight() { scrollToRight(0, false); }
    void stopScroll();

    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    void addEventListener(Callback callback) { _callback = std::move(callback); }

    // Dragged, gliding or in a timed scroll.
    bool isScrolling() const { return _dragging || _gliding || _autoScrolling; }
    bool isAutoScrolling() const { return _autoScrolling; }

    void update(float dt) override;
    // Animates while it glides or scrolls by itself; a drag follows the finger.
    float getUpdateIdleTime() const override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    Vec2 minPosition() const;  // the top-right end; (0, 0) is the bottom-left end
    Vec2 clamped(const Vec2& position) const;
    bool isOutOfBounds() const {
        return clamped(getInnerContainerPosition()) != getInnerContainerPosition();
    }
    Vec2 allowed(const Vec2& delta) const;  // keeps the axes the direction allows
    void moveTo(const Vec2& position);      // with events
    void dispatch(EventType type);
    void startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounce);
    void startBounceBack();
    void finishScroll();

    void beginDrag(Touch* touch, bool fromChild);
    void continueDrag(Touch* touch, Widget* child);
    void endDrag();

    Layout* _inner = nullptr;  // child of this view
    Direction _direction = Direction::VERTICAL;
    bool _inertiaEnabled = true;
    bool _bounceEnabled = false;
    Callback _callback;

    float _time = 0;  // seconds of updates, for touch speeds
    bool _tracking = false, _dragging = false, _fromChild = false;
    Vec2 _touchStart, _touchLast;               // window pixels
    std::deque<std::pair<Vec2, float>> _moves;  // recent drag steps in view space, with times

    bool _gliding = false;
    Vec2 _velocity;  // view space, per second

    bool _autoScrolling = false, _autoIsBounce = false, _autoAttenuated = false;
    Vec2 _autoStart, _autoTarget;
    float _autoElapsed = 0, _autoDuration = 0;
};

}  // namespace engine
