/*
 * Scrolls a wide map inside a smaller view by timed moves, drags and flicks, and checks the
 * content offset and the events reported. The fixture records events in arrival order, and its
 * helpers count one kind or read the inner container's x. That x runs from 0 at the left end to
 * 400 - 1200 = -800 at the right end, so moving on through the map makes it smaller. Two tests put
 * buttons into the content, to settle when a touch belongs to the button and when to the view.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetTestSupport.h"
#include "support/SceneHarness.h"

using namespace engine;
using ScrollEvent = ScrollView::EventType;
using enginetest::imageNamed;
using enginetest::TouchEvents;

namespace {

// A horizontal map three views wide, as the town map is: view 400 x 200 at
// (100, 100), content 1200 x 200.
class ScrollViewTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(400, 200));
        view->setInnerContainerSize(Size(1200, 200));
        // With the corner as anchor, the view covers 100..500 x 100..300 on screen, and a content
        // point shows at its own coordinates plus 100 plus the scroll offset.
        view->setAnchorPoint(Vec2::ZERO);
        view->setPosition(100, 100);
        view->addEventListener([this](Ref*, ScrollEvent e) { events.push_back(e); });
        scene->addChild(view);
    }
    int count(ScrollEvent e) const { return int(std::count(events.begin(), events.end(), e)); }
    float x() const { return view->getInnerContainerPosition().x; }

    ScrollView* view = nullptr;
    std::vector<ScrollEvent> events;
};

}  // namespace

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainerWhichStartsAtTheTopLeft) {
    auto* sprite = Node::create();
    view->addChild(sprite, 0, 7);
    // A child added to the view is parented to the inner container, yet the view's own lookup and
    // count still find it.
    EXPECT_EQ(sprite->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(7), sprite);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // Clearing the children empties the inner container but leaves it in place.
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);

    view->setInnerContainerSize(Size(0, 0));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 200)) << "never smaller than the view";
    auto* vertical = ScrollView::create();
    vertical->setContentSize(Size(100, 300));
    vertical->setInnerContainerSize(Size(100, 900));
    // 300 - 900 = -600 lines up the top edges of content and view.
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0, -600))
        << "the top of the content shows";
}

TEST_F(ScrollViewTest, TimedScrollsDecelerateAndReportArrivalOnce) {
    view->scrollToRight(1.0f, true);
    seconds(0.5f);
    // Attenuated: well past half way at half time.
    EXPECT_LT(x(), -800 * 0.8f);
    EXPECT_GT(x(), -800);
    // 1.1 seconds in all, just past the one-second scroll, so arrival has been reported.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_RIGHT), 1);
    EXPECT_EQ(count(ScrollEvent::AUTOSCROLL_ENDED), 1);
    EXPECT_GT(count(ScrollEvent::SCROLLING), 20);
    EXPECT_FALSE(view->isScrolling());

    // Starts the counts afresh, so the earlier arrival at the right does not show up below.
    events.clear();
    view->scrollToLeft(0.2f, false);
    seconds(0.1f);
    EXPECT_NEAR(x(), -400, 15) << "not attenuated: even speed";
    seconds(0.2f);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_LEFT), 1);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_RIGHT), 0);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndAFlickGlidesOnSlowingDown) {
    // The last argument keeps the finger down, so the offset can be read before any glide begins.
    drag({400, 200}, {300, 200}, 5, false);
    EXPECT_FLOAT_EQ(x(), -100);
    EXPECT_EQ(count(ScrollEvent::SCROLLING_BEGAN), 1);
    touchUp();
    std::vector<float> steps;
    for (int i = 0; i < 20; ++i) {
        float before = x();
        frames(1);
        // Positive while the content moves left, since x falls.
        steps.push_back(before - x());
    }
    EXPECT_GT(steps[0], 5) << "keeps moving after the finger left";
    // The small allowance absorbs float rounding between frames.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f);
    EXPECT_LT(steps.back(), steps.front() / 2) << "and slows down";
    seconds(3);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(count(ScrollEvent::SCROLLING_ENDED), 1);
    // The drag alone gave -100, so the glide added more than 50.
    EXPECT_LT(x(), -150);

    // Without inertia the content stops with the finger.
    view->setInertiaScrollEnabled(false);
    float stop = 0;
    drag({400, 200}, {300, 200}, 5);
    // The second drag starts wherever the glide came to rest, so the test compares with this
    // reading and not with a fixed number.
    stop = x();
    frames(10);
    EXPECT_FLOAT_EQ(x(), stop);
}

TEST_F(ScrollViewTest, TheEndsHoldOrBounce) {
    // Bounce off: a drag past the left end stops at it.
    drag({200, 200}, {350, 200}, 5);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(count(ScrollEvent::BOUNCE_LEFT), 0);

    view->setBounceEnabled(true);
    // With inertia off, the return to 0 is the bounce's work and not a glide's.
    view->setInertiaScrollEnabled(false);
    drag({200, 200}, {300, 200}, 5);
    EXPECT_GT(x(), 0) << "pulled past the end";
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), 0) << "and sprung back";
    EXPECT_EQ(count(ScrollEvent::BOUNCE_LEFT), 1);
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonScrollsAndCancelsTheButton) {
    auto* house = Button::create(imageNamed("house", 100, 100));
    house->setPosition(150, 100);  // in the content; on screen 200..300 x 150..250
    view->addChild(house);
    TouchEvents houseEvents;
    houseEvents.attach(house);

    // A small jitter is still a tap.
    touchDown(250, 200);
    // Off by 4 and 2, too little to count as a drag, so the button keeps the touch.
    touchMove(254, 202);
    touchUp();
    EXPECT_EQ(houseEvents.clicks, 1);
    EXPECT_FLOAT_EQ(x(), 0);

    houseEvents.events.clear();
    drag({250, 200}, {150, 200}, 5);
    // Still the click from the jittery tap; the drag added none.
    EXPECT_EQ(houseEvents.clicks, 1) << "no click after a drag";
    EXPECT_TRUE(houseEvents.has(Widget::TouchEventType::CANCELED));
    EXPECT_FALSE(houseEvents.has(Widget::TouchEventType::ENDED));
    EXPECT_FALSE(house->isHighlighted());
    // Short of the full 100, which leaves room for a little travel lost before the drag takes
    // hold.
    EXPECT_LT(x(), -90) << "the whole drag scrolled the map";
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheViewCannotBeTouched) {
    auto* hidden = Button::create(imageNamed("house", 100, 100));
    hidden->setPosition(700, 100);  // beyond the right edge of the view
    view->addChild(hidden);
    TouchEvents hiddenEvents;
    hiddenEvents.attach(hidden);
    // The button's centre is here, at 100 + 700, but the view ends at 500.
    tap(800, 200);
    EXPECT_EQ(hiddenEvents.clicks, 0);
    view->scrollToPercentHorizontal(50, 0, false);  // inner x -400: the button shows at 350..450
    // Half of the 800 units of travel, reached at once because the duration is 0.
    EXPECT_FLOAT_EQ(x(), -400);
    tap(400, 200);
    EXPECT_EQ(hiddenEvents.clicks, 1);
}

TEST_F(ScrollViewTest, ARunningTimedScrollStopsWhenTouched) {
    view->scrollToRight(2.0f, false);
    seconds(0.5f);
    touchDown(300, 200);
    // Near -200, a quarter of the way. Had the scroll kept running, another half second would
    // bring it near -400.
    float held = x();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), held);
    touchUp();
}
