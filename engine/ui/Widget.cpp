/*
 * Turns raw touches into a widget's press, click and cancel reports. Enabling touch registers a
 * listener whose callbacks run the handlers below; each phase of a claimed touch goes to the
 * ancestors through propagate and then to the widget's own callbacks through report. An ancestor
 * may call cancelTouch on the way, after which _cancelled mutes the move and end reports while the
 * ancestors still follow the touch. The highlight at the moment of lifting decides between ENDED
 * and CANCELED.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {

Widget::Widget() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

// The listener's callbacks hold a plain `this`, so it has to leave the dispatcher before the
// widget is gone.
Widget::~Widget() {
    if (_listener) _eventDispatcher->removeEventListener(_listener);
}

Widget* Widget::create() { return engine::create<Widget>(); }

bool Widget::init() { return Node::init(); }

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (_listener) {
        _eventDispatcher->removeEventListener(_listener);
        _listener.reset();
    }
    if (!enabled) return;
    // A fresh listener each time: one removed during a dispatch may still be on
    // the dispatcher's list until it ends.
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallow);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallow = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

// Disabling during a press drops the highlight first, so onPressStateChanged runs twice, the last
// time with both flags settled. A touch lifted while the widget is disabled ends as CANCELED.
void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) setHighlighted(false);
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    _layoutParameter = parameter;
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

bool Widget::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const { return containsWorldPoint(worldPoint); }

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!_propagate) return;
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n)) widget->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

void Widget::report(TouchEventType type) {
    // A callback may remove this widget (a close button closing its screen).
    RefPtr<Widget> keepAlive(this);
    if (_touchCallback) {
        // Called through a copy, because the callback may set another one and so destroy the
        // function that is still running.
        auto callback = _touchCallback;
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && _clickCallback) {
        auto callback = _clickCallback;
        callback(this);
    }
}

// The flag is set before the report, so a callback that calls this again returns at once and
// CANCELED is reported once per touch.
void Widget::cancelTouch() {
    if (_cancelled) return;
    _cancelled = true;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    _cancelled = false;
    _touchBegan = touch->getLocation();
    if (!_enabled || !_touchEnabled || !isVisibleOnScreen() || !hitTest(_touchBegan) ||
        !isClippingParentContainsPoint(_touchBegan))
        return false;
    RefPtr<Widget> keepAlive(this);
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMoved = touch->getLocation();
    RefPtr<Widget> keepAlive(this);
    // Ancestors go first: a scroll view taking over in this call sets _cancelled, and the widget
    // then reports CANCELED instead of this move.
    propagate(TouchEventType::MOVED, touch);
    if (!_cancelled) {
        // The press shows only while the finger is over the widget.
        setHighlighted(hitTest(_touchMoved));
        report(TouchEventType::MOVED);
    }
}

void Widget::onTouchEnded(Touch* touch, Event*) { finishTouch(touch, true); }

void Widget::onTouchCancelled(Touch* touch, Event*) { finishTouch(touch, false); }

void Widget::finishTouch(Touch* touch, bool lifted) {
    _touchEnded = touch->getLocation();
    RefPtr<Widget> keepAlive(this);
    propagate(lifted ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
    if (!_cancelled) {
        // Lifted over the widget is a click; anywhere else, or cancelled, is not.
        bool inside = lifted && _highlighted && _enabled;
        // Must follow the reading of `inside`: with the highlight cleared first, no touch would
        // count as a click.
        setHighlighted(false);
        report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    }
    _cancelled = false;
}

}  // namespace engine
