// Sections: the inner container and children; positions and events; timed scrolls;
// touches; the per-frame glide.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine {

namespace {
// The glide loses this share of its speed per second (e^-k); past an end it stops
// much faster, then springs back.
constexpr float kFriction = 3.0f;
constexpr float kOutOfBoundsFriction = 18.0f;
constexpr float kStopSpeed = 15.0f;  // pixels per second
// This must stay above kStopSpeed, or a glide could end on its first frame. At friction 3, a
// release at 60 takes ln(60/15)/3, about 0.46 seconds, to fall to 15.
constexpr float kMinFlickSpeed = 60.0f;
constexpr float kSpeedWindow = 0.1f;  // seconds of drag that set the release speed
constexpr float kBounceBackTime = 0.3f;
// Positions this close to an end count as being at it, so float rounding neither misses an arrival
// nor reports a bounce.
constexpr float kEpsilon = 0.01f;
}  // namespace

// --- the inner container and children

ScrollView* ScrollView::create() { return engine::create<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = Layout::create();
    _inner->setAnchorPoint(Vec2::ZERO);
    // The base version is named because this class's own addChild forwards to _inner, which would
    // make the container its own child.
    Layout::addChild(_inner, 1, -1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Only the inner container takes the type. The view's own layout type is left alone, so it does
// not rearrange the container it scrolls.
void ScrollView::setLayoutType(Type type) { _inner->setLayoutType(type); }
Layout::Type ScrollView::getLayoutType() const { return _inner->getLayoutType(); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}

// A node whose parent is not the inner container, and null too, goes to the base class.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const { return _inner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return _inner->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const {
    return _inner->getChildByName(name);
}

// Example: a 300x200 view asked for 300x500 puts the container at y = 200 - 500 = -300, which
// lines up the top edges. The position is set directly, so the scroll offset is reset without any
// event.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    _inner->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // The content's top-left corner is what a reader sees first.
    _inner->setPosition(0, view.height - _inner->getContentSize().height);
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init() has made the container, hence the check. Resizing the view
    // also returns the content to its top-left.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

// --- positions and events

Vec2 ScrollView::minPosition() const {
    // The lower bound of the position. Capping at 0 keeps it no greater than the upper bound,
    // which std::clamp in clamped() requires. A 300x200 view over 300x500 content gives (0, -300);
    // content that fits gives 0 and cannot scroll.
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamped(const Vec2& p) const {
    Vec2 lo = minPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f));
}

Vec2 ScrollView::allowed(const Vec2& delta) const {
    switch (_direction) {
        case Direction::VERTICAL:
            return Vec2(0, delta.y);
        case Direction::HORIZONTAL:
            return Vec2(delta.x, 0);
        case Direction::BOTH:
            return delta;
        case Direction::NONE:
            break;
    }
    return Vec2::ZERO;
}

void ScrollView::dispatch(EventType type) {
    if (!_callback) return;
    RefPtr<ScrollView> keepAlive(this);  // a listener may remove the view
    // The copy keeps the running function alive if the listener replaces the callback through
    // addEventListener.
    auto callback = _callback;
    callback(this, type);
}

void ScrollView::moveTo(const Vec2& position) {
    // A copy, taken before the move: the arrival tests below compare where the content was with
    // where it is now.
    const Vec2 old = _inner->getPosition();
    Vec2 p = _bounceEnabled ? position : clamped(position);
    // A move that changes nothing, such as pushing against an end with bounce off, sends no
    // events.
    if (p == old) return;
    _inner->setPosition(p);
    dispatch(EventType::SCROLLING);
    dispatch(EventType::CONTAINER_MOVED);
    // Arrivals at an end, from inside the content.
    const Vec2 lo = minPosition();
    // The old position must be inside the end, so an arrival is reported once. With the end at
    // -300, going from -290 to -305 reports it, but going on to -310 or springing back to -300
    // does not. A diagonal move into a corner reports two ends.
    if (old.y > lo.y + kEpsilon && p.y <= lo.y + kEpsilon) dispatch(EventType::SCROLL_TO_TOP);
    if (old.y < -kEpsilon && p.y >= -kEpsilon) dispatch(EventType::SCROLL_TO_BOTTOM);
    if (old.x < -kEpsilon && p.x >= -kEpsilon) dispatch(EventType::SCROLL_TO_LEFT);
    if (old.x > lo.x + kEpsilon && p.x <= lo.x + kEpsilon) dispatch(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::finishScroll() { dispatch(EventType::SCROLLING_ENDED); }

// --- timed scrolls

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounce) {
    _gliding = false;
    // A jump sends the events of moveTo but no AUTOSCROLL_ENDED or SCROLLING_ENDED. Returning here
    // also keeps a zero duration out of the division in update().
    if (time <= 0) {
        _autoScrolling = false;
        moveTo(target);
        return;
    }
    _autoScrolling = true;
    _autoIsBounce = bounce;
    _autoAttenuated = attenuated;
    _autoStart = getInnerContainerPosition();
    _autoTarget = target;
    _autoElapsed = 0;
    _autoDuration = time;
}

// Springs to the nearest position in range. The end events go out first, and past a corner there
// are two of them; SCROLLING_ENDED follows from update() once the timed scroll is over.
void ScrollView::startBounceBack() {
    const Vec2 p = getInnerContainerPosition(), target = clamped(p);
    const Vec2 lo = minPosition();
    if (p.y < lo.y - kEpsilon) dispatch(EventType::BOUNCE_TOP);
    if (p.y > kEpsilon) dispatch(EventType::BOUNCE_BOTTOM);
    if (p.x > kEpsilon) dispatch(EventType::BOUNCE_LEFT);
    if (p.x < lo.x - kEpsilon) dispatch(EventType::BOUNCE_RIGHT);
    startAutoScroll(target, kBounceBackTime, true, true);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    // The top is the lowest y, because the container must move down for its upper edge to meet the
    // view's. The x position is kept.
    startAutoScroll(Vec2(getInnerContainerPosition().x, minPosition().y), time, attenuated, false);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0), time, attenuated, false);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll(Vec2(0, getInnerContainerPosition().y), time, attenuated, false);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll(Vec2(minPosition().x, getInnerContainerPosition().y), time, attenuated, false);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float share = std::clamp(percent, 0.0f, 100.0f) / 100;
    // The vertical share is reversed because y rises towards the bottom end. With a minimum of
    // -300, 25 percent gives -300 * 0.75 = -225. Horizontally the left end is 0, so the share is
    // used as it is.
    float y = minPosition().y * (1 - share);
    startAutoScroll(Vec2(getInnerContainerPosition().x, y), time, attenuated, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    float share = std::clamp(percent, 0.0f, 100.0f) / 100;
    startAutoScroll(Vec2(minPosition().x * share, getInnerContainerPosition().y), time, attenuated,
                    false);
}

// Stops the movement where it is, without events. A finger being tracked is not affected.
void ScrollView::stopScroll() {
    _autoScrolling = false;
    _gliding = false;
    _velocity = Vec2::ZERO;
}

// --- touches

void ScrollView::beginDrag(Touch* touch, bool fromChild) {
    // A finger put down catches content that is still moving.
    stopScroll();
    // _tracking means a finger is being followed; _dragging is set only once it really scrolls, so
    // a tap sends no scroll events.
    _tracking = true;
    _dragging = false;
    _fromChild = fromChild;
    _touchStart = _touchLast = touch->getLocation();
    _moves.clear();
}

void ScrollView::continueDrag(Touch* touch, Widget* child) {
    if (!_tracking) return;
    const Vec2 location = touch->getLocation();
    Vec2 from = _touchLast;
    if (!_dragging) {
        // A finger that started on a child scrolls only once it clearly moves.
        if (_fromChild && (location - _touchStart).length() <= kChildCancelDistance) return;
        _dragging = true;
        // The first step counts from where the finger went down, so the distance covered while
        // waiting for the threshold is not lost.
        from = _touchStart;
        dispatch(EventType::SCROLLING_BEGAN);
        if (child) child->cancelTouch();
    }
    _touchLast = location;
    // Both points are converted before subtracting, so the step is in view space even when the
    // view is scaled or rotated.
    Vec2 delta = allowed(convertToNodeSpace(location) - convertToNodeSpace(from));
    if (delta == Vec2::ZERO) return;
    // With the top end at -300, a step of -10 from there would reach -310, so the content goes to
    // -305 instead.
    Vec2 target = getInnerContainerPosition() + delta;
    // Past an end the content follows the finger at half speed.
    if (_bounceEnabled && clamped(target) != target)
        target = getInnerContainerPosition() + delta * 0.5f;
    moveTo(target);
    // The finger's full step is stored, not the halved or clamped one, so the release speed
    // follows the finger. Steps older than the window are dropped, except the last one left.
    _moves.push_back({delta, _time});
    while (_moves.size() > 1 && _moves.front().second < _time - kSpeedWindow) _moves.pop_front();
}

void ScrollView::endDrag() {
    if (!_tracking) return;
    _tracking = false;
    if (!_dragging) return;
    _dragging = false;
    Vec2 travelled;
    float since = _time;
    for (const auto& [delta, when] : _moves) {
        // One old step can remain in the list. Skipping it means a finger that rested before
        // lifting leaves no speed.
        if (when < _time - kSpeedWindow) continue;
        travelled += delta;
        since = std::min(since, when);
    }
    // Moves within one frame still span at least that frame.
    float span = std::max(_time - since, 1.0f / 60);
    _moves.clear();
    // Example: steps of 10 at 1.00 and 1.02 seconds, released at 1.04, give 20 / 0.04 = 500 per
    // second, enough to glide.
    Vec2 velocity = travelled / span;
    // A glide takes precedence even past an end; update() then does the springing back or the
    // finishing when it stops.
    if (_inertiaEnabled && velocity.length() > kMinFlickSpeed) {
        _gliding = true;
        _velocity = velocity;
    } else if (_bounceEnabled && isOutOfBounds()) {
        startBounceBack();
    } else {
        finishScroll();
    }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Layout::interceptTouchEvent(type, sender, touch);
    if (!isEnabled() || !isTouchEnabled() || _direction == Direction::NONE) return;
    switch (type) {
        case TouchEventType::BEGAN:
            beginDrag(touch, true);
            break;
        case TouchEventType::MOVED:
            continueDrag(touch, sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            endDrag();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // Already followed through a child that claimed this touch first.
    if (_tracking) return false;
    if (!Layout::onTouchBegan(touch, event)) return false;
    // No child is waiting for a tap here, so the first move already scrolls, without the distance
    // threshold.
    beginDrag(touch, false);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    continueDrag(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

// --- the per-frame glide

float ScrollView::getUpdateIdleTime() const {
    // Zero asks for an update on every frame while the content moves by itself.
    return _gliding || _autoScrolling ? 0 : Layout::getUpdateIdleTime();
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    // This clock stamps the drag steps, so it advances before the early returns below.
    _time += dt;
    if (_autoScrolling) {
        _autoElapsed += dt;
        float t = std::min(1.0f, _autoElapsed / _autoDuration);
        // The attenuated curve is a cubic ease-out: halfway through the time, 1 - 0.5^3 = 0.875 of
        // the distance is done.
        float eased = _autoAttenuated ? 1 - std::pow(1 - t, 3.0f) : t;
        moveTo(_autoStart + (_autoTarget - _autoStart) * eased);
        if (t >= 1) {
            // Cleared before the events, so a listener can start another timed scroll without
            // having it cancelled here.
            _autoScrolling = false;
            dispatch(EventType::AUTOSCROLL_ENDED);
            finishScroll();
        }
        return;
    }
    if (!_gliding) return;
    const float friction = isOutOfBounds() ? kOutOfBoundsFriction : kFriction;
    // The exponential makes the slowdown independent of the frame rate. After one second inside
    // the content about 5 percent of the speed is left (e^-3).
    _velocity = _velocity * std::exp(-friction * dt);
    const Vec2 before = getInnerContainerPosition();
    const Vec2 wanted = before + allowed(_velocity * dt);
    moveTo(wanted);
    const Vec2 after = getInnerContainerPosition();
    // Held at an end (bounce off): that direction has no speed left.
    if (after.x != wanted.x) _velocity.x = 0;
    if (after.y != wanted.y) _velocity.y = 0;
    // Only axes that can scroll count. A glide held at its end has no speed left and so stops in
    // this same frame.
    if (allowed(_velocity).length() < kStopSpeed) {
        _gliding = false;
        _velocity = Vec2::ZERO;
        if (_bounceEnabled && isOutOfBounds())
            startBounceBack();
        else
            finishScroll();
    }
}

}  // namespace engine
