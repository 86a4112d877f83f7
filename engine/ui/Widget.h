// The base of the touchable widgets (buttons, text, layouts, scroll views).
//
// A widget with touch enabled claims a touch that begins inside it (hit test in its
// parent's space) while it is enabled, visible and inside every clipping ancestor,
// and reports it: began, moved, ended (a touch lifted inside; a click follows) or
// cancelled (lifted outside, or taken over by a scroll view). Every phase is also
// offered to the widget's ancestors (interceptTouchEvent), so that a scroll view
// can turn a drag that started on a button into a scroll.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {

class Event;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    std::string getDescription() const override { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On by default: a claimed touch goes to nothing behind the widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallow; }
    // A disabled widget takes no touch (and buttons show their disabled image).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isHighlighted() const { return _highlighted; }
    // Whether ancestors see this widget's touches; on by default.
    void setPropagateTouchEvents(bool propagate) { _propagate = propagate; }
    bool isPropagateTouchEvents() const { return _propagate; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // `worldPoint` in window pixels; tested against the bounding box in the
    // parent's space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor (a scroll view) hides that point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible itself and through every ancestor.
    bool isVisibleOnScreen() const;

    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    // Ends the current touch as cancelled: the widget un-highlights and reports
    // CANCELED; the rest of that touch still reaches its ancestors.
    void cancelTouch();

    // Placement inside linear layouts (kept by the widget); null means the defaults.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

    // Called on each widget ancestor of `sender` for every phase of its touches.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    Widget();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The look follows the press: buttons swap images and zoom.
    virtual void onPressStateChanged() {}
    void setHighlighted(bool highlighted);
    void propagate(TouchEventType type, Touch* touch);
    // The end of a touch: lifted (`lifted`) or cancelled.
    void finishTouch(Touch* touch, bool lifted);
    void report(TouchEventType type);

private:
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _touchEnabled = false;
    bool _swallow = true;
    bool _enabled = true;
    bool _highlighted = false;
    bool _propagate = true;
    bool _cancelled = false;  // the current touch was taken over
    Vec2 _touchBegan, _touchMoved, _touchEnded;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    RefPtr<LayoutParameter> _layoutParameter;
};

}  // namespace engine
