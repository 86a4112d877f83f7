/*
 * Draws a track and a roller and recomputes the roller from the scroll view on each update.
 * Nothing is notified of scrolling: the size and position are read afresh, so content that grows
 * or moves is picked up by the next update.
 */
#include "ui/VerticalScrollBar.h"

#include <utility>

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace Game {

VerticalScrollBar* VerticalScrollBar::create(engine::ScrollView* scrollView,
                                             const engine::Size& size, const std::string& fileName,
                                             const engine::Color3B& trackColour,
                                             const engine::Color3B& rollerColour) {
    return engine::create<VerticalScrollBar>(scrollView, size, fileName, trackColour, rollerColour);
}

VerticalScrollBar::~VerticalScrollBar() = default;

bool VerticalScrollBar::init(engine::ScrollView* scrollView, const engine::Size& size,
                             const std::string& fileName, const engine::Color3B& trackColour,
                             const engine::Color3B& rollerColour) {
    if (!scrollView || !Node::init()) return false;
    _scrollView = scrollView;
    setContentSize(size);
    setCascadeOpacityEnabled(true);

    _track = engine::Scale9Sprite::create(fileName);
    _track->setContentSize(size);
    _track->setColor(trackColour);
    _track->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _track->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(_track);

    _roller = engine::Scale9Sprite::create(fileName);
    _roller->setContentSize(engine::Size(size.width, kInitialRollerHeight));
    _roller->setColor(rollerColour);
    // Anchored at its bottom edge, so the y set by updateRollerPos() is the roller's lower end,
    // measured from the bottom of the track.
    _roller->setAnchorPoint(engine::Vec2(0.5f, 0));
    _roller->setPosition(size.width * 0.5f, size.height - kInitialRollerHeight * 0.5f);
    _track->addChild(_roller);

    scheduleUpdate();
    return true;
}

void VerticalScrollBar::updateRollerSize() {
    float viewHeight = _scrollView->getContentSize().height;
    float contentHeight = _scrollView->getInnerContainerSize().height;
    // Empty content would mean dividing by zero, so the roller keeps its last size.
    if (contentHeight <= 0) return;
    float trackHeight = _track->getContentSize().height;
    // With a view of 300, content of 600 and a track of 200, the roller is 300 / 600 * 200 = 100
    // high.
    _roller->setContentSize(
        engine::Size(_roller->getContentSize().width, viewHeight / contentHeight * trackHeight));
}

void VerticalScrollBar::updateRollerPos() {
    float contentHeight = _scrollView->getInnerContainerSize().height;
    if (contentHeight <= 0) return;
    float trackHeight = _track->getContentSize().height;
    float rollerHeight = _roller->getContentSize().height;
    // The container's y is negative while content lies below the view. In the example above the
    // top of the content is at y = -300, giving 300 * 200 / 600 = 100, so the roller ends at 200,
    // the top of the track.
    float y = -_scrollView->getInnerContainerPosition().y * trackHeight / contentHeight;
    if (y + rollerHeight > trackHeight) y = trackHeight - rollerHeight;
    // Checked last, so a roller taller than the track starts at the bottom instead of below it.
    if (y < 0) y = 0;
    _roller->setPositionY(y);
}

void VerticalScrollBar::update(float) {
    // The size comes first because the position is limited by the roller's current height.
    updateRollerSize();
    updateRollerPos();
}

}  // namespace Game
