/*
 * Places one text label in a test scene, taps and cancels touches at points computed from its
 * measured size, and compares the logged touch types first with touch off and then with it on.
 */
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTestSupport.h"
#include "support/SceneHarness.h"

using namespace engine;
using Type = Widget::TouchEventType;

using TextTest = enginetest::SceneTest;

TEST_F(TextTest, ATouchableLabelReportsItsTouches) {
    Text* refusal = Text::create("No, Thanks", "arial.ttf", 40);
    refusal->setTextColor(Color4B(128, 128, 128, 255));
    refusal->setAnchorPoint({1, 0});
    refusal->setPosition(905, 84);
    scene->addChild(refusal);
    const Size size = refusal->getContentSize();
    EXPECT_EQ(size, refusal->getVirtualRenderer()->getContentSize());
    EXPECT_GT(size.width, 100);

    enginetest::TouchEvents events;
    events.attach(refusal);
    // Anchor (1, 0) puts the label's bottom-right corner at (905, 84), so half a width left and
    // half a height up is its centre.
    tap(905 - size.width / 2, 84 + size.height / 2);
    EXPECT_TRUE(events.events.empty()) << "touch is off until enabled";

    refusal->setTouchEnabled(true);
    tap(905 - size.width / 2, 84 + size.height / 2);
    EXPECT_EQ(events.events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    events.events.clear();
    // Five units in from that corner is still inside the label.
    touchDown(905 - 5, 84 + 5);
    touchCancel();
    EXPECT_EQ(events.events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));

    refusal->setString("Nein, danke, wirklich nicht");
    EXPECT_GT(refusal->getContentSize().width, size.width) << "the size follows the text";
}
