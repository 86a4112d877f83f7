/*
 * Drives one three-image button with simulated touches and checks which events and clicks come
 * out, which image shows and what area answers. The fixture puts a fresh button into the scene
 * before a test, and a recorder attached to it gathers the touch events in order along with a
 * running count of clicks. Frames are run where a zoom or a removal has to settle. Because the
 * tests clear the event list but not the click count, a later click expectation also covers the
 * earlier gestures of the same test.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetTestSupport.h"
#include "support/SceneHarness.h"

using namespace engine;
using Type = Widget::TouchEventType;
using enginetest::imageNamed;
using enginetest::TouchEvents;

namespace {

class ButtonTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        // Has to come first, because the button is added to the scene the base fixture supplies.
        SceneTest::SetUp();
        button = Button::create(imageNamed("button/normal", 100, 40),
                                imageNamed("button/pressed", 100, 40),
                                imageNamed("button/disabled", 100, 40));
        button->setPosition(200, 100);  // centred: covers 150..250 x 80..120
        scene->addChild(button);
        events.attach(button);
    }
    Button* button = nullptr;
    TouchEvents events;
};

}  // namespace

TEST_F(ButtonTest, ATapInsideReportsBeganEndedAndClicks) {
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    tap(160, 85);
    // A finger that does not move gives no MOVED between the two.
    EXPECT_EQ(events.events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(ButtonTest, LiftedOutsideOrCancelledItIsCancelledAndDoesNotClick) {
    touchDown(200, 100);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getShownRenderer(), button->getPressedRenderer());
    touchMove(400, 100);
    EXPECT_FALSE(button->isHighlighted()) << "the press shows only over the button";
    EXPECT_EQ(button->getShownRenderer(), button->getNormalRenderer());
    touchUp();
    // The lift at (400, 100) is outside 150..250, so the touch ends in CANCELED rather than ENDED.
    EXPECT_EQ(events.events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));

    events.events.clear();
    touchDown(200, 100);
    touchCancel();
    EXPECT_EQ(events.events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
    // Covers both gestures so far, since clearing the event list leaves the click count alone.
    EXPECT_EQ(events.clicks, 0);
    EXPECT_FALSE(button->isHighlighted());

    // Back over the button before lifting: a click after all.
    events.events.clear();
    touchDown(200, 100);
    touchMove(400, 100);
    touchMove(210, 100);
    touchUp();
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(ButtonTest, TouchesOutsideAreNotClaimed) {
    // One unit beyond the left, right, bottom and top edge in turn.
    for (Vec2 p : {Vec2(149, 100), Vec2(251, 100), Vec2(200, 79), Vec2(200, 121)}) tap(p.x, p.y);
    EXPECT_TRUE(events.events.empty());
    tap(150, 80);  // edges count as inside
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoTouchAndShowsItsDisabledImage) {
    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getDisabledRenderer());
    tap(200, 100);
    EXPECT_TRUE(events.events.empty());
    button->setEnabled(true);
    tap(200, 100);
    // The one click is from the second tap; the tap while disabled added nothing.
    EXPECT_EQ(events.clicks, 1);
    // Hidden through an ancestor, or with touch off: no touch either.
    button->setTouchEnabled(false);
    tap(200, 100);
    // Touch goes back on before the scene is hidden, so that visibility alone can stop the next
    // tap.
    button->setTouchEnabled(true);
    scene->setVisible(false);
    tap(200, 100);
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(ButtonTest, ZoomsItsImagesWhilePressedWithoutChangingItsOwnScale) {
    button->setScale(0.9f);
    button->setPressedActionEnabled(true);
    touchDown(200, 100);
    seconds(0.2f);
    // The zoom sits on the image inside the button: 1.1 under the button's own 0.9 shows at about
    // 0.99 on screen.
    EXPECT_FLOAT_EQ(button->getPressedRenderer()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.9f);
    touchUp();
    seconds(0.2f);
    EXPECT_FLOAT_EQ(button->getPressedRenderer()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScaleX(), 1.0f);

    button->setPressedActionEnabled(false);
    touchDown(200, 100);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(button->getPressedRenderer()->getScaleX(), 1.0f);
    touchUp();
}

TEST_F(ButtonTest, HitTestIsInTheParentsSpace) {
    auto* panel = Node::create();
    panel->setPosition(500, 300);
    panel->setScale(2);
    scene->addChild(panel);
    auto* inner = Button::create(imageNamed("button/normal", 100, 40));
    inner->setPosition(0,
                       0);  // covers -50..50 x -20..20 in the panel: 400..600 x 260..340 on screen
    panel->addChild(inner);
    TouchEvents innerEvents;
    innerEvents.attach(inner);
    // In the panel's units this is (590 - 500) / 2 = 45 and (335 - 300) / 2 = 17.5, within 50 x
    // 20. If the panel's scale were ignored, 90 would miss.
    tap(590, 335);
    // (610 - 500) / 2 = 55, past the right edge at 50.
    tap(610, 300);
    EXPECT_EQ(innerEvents.clicks, 1);
}

TEST_F(ButtonTest, ContentSizeComesFromTheNormalImageOrASetSize) {
    auto* plain = Button::create(imageNamed("button/small", 30, 30));
    EXPECT_EQ(plain->getContentSize(), Size(30, 30));
    plain->setScale9Enabled(true);
    plain->setContentSize(Size(275, 90));
    EXPECT_EQ(plain->getContentSize(), Size(275, 90));
    EXPECT_EQ(plain->getNormalRenderer()->getContentSize(), Size(275, 90));
    EXPECT_TRUE(plain->getNormalRenderer()->isScale9Enabled());
    plain->loadTextureNormal(imageNamed("button/other", 60, 20));
    EXPECT_EQ(plain->getContentSize(), Size(275, 90)) << "a set size stays";
    // Drops the set size and takes that of the image loaded last, 60 x 20, not the first one's 30
    // x 30.
    plain->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(plain->getContentSize(), Size(60, 20));
    // No image at all: the touch area is what was set (an invisible hit zone).
    auto* zone = Button::create();
    zone->setContentSize(Size(275, 90));
    zone->setOpacity(1);
    EXPECT_EQ(zone->getContentSize(), Size(275, 90));
}

TEST_F(ButtonTest, SwallowsTheTouchUnlessToldNot) {
    int behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++behind;
        return true;
    };
    // At this priority the listener comes after the button, so it hears the touch if the button
    // lets it through.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    tap(200, 100);
    EXPECT_EQ(behind, 0);
    button->setSwallowTouches(false);
    tap(200, 100);
    EXPECT_EQ(behind, 1);
    // Letting the touch pass on does not cost the button its own click.
    EXPECT_EQ(events.clicks, 2);
}

TEST_F(ButtonTest, AClickThatRemovesTheButtonIsSafe) {
    // The removal runs inside the button's own click handling, before the tap has returned. The
    // frames that follow give any delayed work a chance to run, and the check then reads the scene
    // instead of the button.
    button->addClickEventListener([this](Ref*) { button->removeFromParent(); });
    tap(200, 100);
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
