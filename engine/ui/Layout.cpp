/*
 * Places a container's widgets in a column or a row and can clip its drawing to its own box.
 * Changes to the type, children or size go through forceDoLayout at once, while update and visit
 * catch what changed in between. doLayout walks the children in order with a running edge, taking
 * margins and gravity from each widget's linear parameter. With the absolute type, children keep
 * the positions they were given.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {

Layout::Layout() { setAnchorPoint(Vec2::ZERO); }

Layout* Layout::create() { return engine::create<Layout>(); }

bool Layout::init() { return Widget::init(); }

// Switching to ABSOLUTE moves nothing: children stay where the last linear layout put them.
void Layout::setLayoutType(Type type) {
    if (type == _type) return;
    _type = type;
    forceDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    // Placed at once, so that a caller reads the final position right away.
    forceDoLayout();
}

// Runs after the child is gone, so the remaining widgets close the gap.
void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    forceDoLayout();
}

void Layout::setContentSize(const Size& size) {
    // The new size must be stored first, since doLayout reads it back through getContentSize.
    Widget::setContentSize(size);
    forceDoLayout();
}

void Layout::forceDoLayout() {
    // Cleared before placing, so a request raised during doLayout stays pending. An absolute
    // layout only loses the flag.
    _dirty = false;
    if (_type != Type::ABSOLUTE) doLayout();
}

void Layout::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
    forceDoLayout();
}

float Layout::getUpdateIdleTime() const { return Scheduler::kForever; }

void Layout::update(float) {
    // Children may change size at any time (a label's text, a button's image):
    // linear layouts place them every frame, which is cheap for a few rows.
    if (_dirty || _type != Type::ABSOLUTE) forceDoLayout();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                   const DrawState& parent) {
    // A hidden layout leaves before the flag is looked at, so a pending layout waits until it is
    // visible or update runs.
    if (!isVisible()) return;
    // Catches changes made after this frame's update, so children are not drawn at old positions.
    if (_dirty) forceDoLayout();
    if (!_clipping) {
        Widget::visit(renderer, parentToWorld, parent);
        return;
    }
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    const Size& size = getContentSize();
    // The clip is the content box taken through this node's own transform. The pop after the
    // children must stay paired with this push.
    renderer.pushClipRect(toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parent);
    renderer.popClipRect();
}

// Children that overflow are neither shrunk nor wrapped; the cursor simply runs past the box.
void Layout::doLayout() {
    const Size& size = getContentSize();
    const bool vertical = _type == Type::VERTICAL;
    using Gravity = LinearLayoutParameter::LinearGravity;
    // The next free edge: the top in a vertical layout, the left in a horizontal one.
    float cursor = vertical ? size.height : 0;
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Children that are not widgets keep their position and take no room. Visibility is not
        // checked, so a hidden widget still holds its place.
        if (!widget) continue;
        auto* linear = dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter());
        Margin margin = linear ? linear->getMargin() : Margin();
        Gravity gravity = linear ? linear->getGravity() : Gravity::NONE;
        const float w = child->sw(), h = child->sh();
        const Vec2 anchor = child->getAnchorPoint();
        float x, y;
        if (vertical) {
            float top = cursor - margin.top;
            // The position is that of the anchor point, measured down from the top edge. With
            // height 100, top margin 10, h 20 and anchor 0.5, top is 90 and y is 80; a bottom
            // margin of 5 leaves the cursor at 65.
            y = top - h * (1 - anchor.y);
            cursor = top - h - margin.bottom;
            // Gravity acts across the stacking direction only; values not meant for a column fall
            // through to the left edge.
            if (gravity == Gravity::RIGHT)
                x = size.width - margin.right - w * (1 - anchor.x);
            else if (gravity == Gravity::CENTER_HORIZONTAL)
                x = (size.width - w) / 2 + margin.left - margin.right + w * anchor.x;
            else
                x = margin.left + w * anchor.x;
        } else {
            // Neighbouring margins add up: a right margin of 5 followed by a left margin of 10
            // leaves 15 between two widgets.
            float left = cursor + margin.left;
            x = left + w * anchor.x;
            cursor = left + w + margin.right;
            if (gravity == Gravity::BOTTOM)
                y = margin.bottom + h * anchor.y;
            else if (gravity == Gravity::CENTER_VERTICAL)
                y = (size.height - h) / 2 + margin.bottom - margin.top + h * anchor.y;
            else
                y = size.height - margin.top - h * (1 - anchor.y);
        }
        // Linear layouts run every frame, so setPosition is called only for a widget that really
        // moves.
        if (child->getPosition() != Vec2(x, y)) child->setPosition(x, y);
    }
}

}  // namespace engine
