/*
 * Checks where linear layouts put their children, and when they work the positions out again. A
 * helper builds plain widgets with a size, an anchor, a gravity and margins; the tests add them to
 * a column, a row or a scroll view and compare exact positions. Vertical layouts fill downwards
 * from the top edge while y grows upwards, so the expected values are subtracted from the
 * container's height.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetTestSupport.h"
#include "support/SceneHarness.h"

using namespace engine;
using Gravity = LinearLayoutParameter::LinearGravity;
using enginetest::imageNamed;

namespace {

// The layout parameter carries gravity and margins, given as left, top, right, bottom. The anchor
// matters because a position names the anchor point: the same slot gives different coordinates for
// a corner and a centre anchor.
Widget* box(float w, float h, Vec2 anchor, Gravity gravity = Gravity::NONE, Margin margin = {}) {
    auto* widget = Widget::create();
    widget->setContentSize(Size(w, h));
    widget->setAnchorPoint(anchor);
    auto* parameter = LinearLayoutParameter::create();
    parameter->setGravity(gravity);
    parameter->setMargin(margin);
    widget->setLayoutParameter(parameter);
    return widget;
}

using LayoutTest = enginetest::SceneTest;

}  // namespace

TEST_F(LayoutTest, VerticalStacksFromTheTopWithMarginsAndGravity) {
    auto* column = Layout::create();
    column->setLayoutType(Layout::Type::VERTICAL);
    column->setContentSize(Size(300, 400));
    auto* a = box(100, 50, {0, 0}, Gravity::LEFT, Margin(10, 5, 0, 20));
    auto* b = box(100, 50, {0.5f, 0.5f}, Gravity::RIGHT, Margin(0, 0, 15, 0));
    auto* c = box(100, 50, {0, 1}, Gravity::CENTER_HORIZONTAL);
    for (Widget* w : {a, b, c}) column->addChild(w);
    // Read straight after adding, with no frame run and the column outside any scene.
    EXPECT_EQ(a->getPosition(), Vec2(10, 400 - 5 - 50));
    // b starts below a and a's bottom margin: its top at 345 - 20 = 325.
    EXPECT_EQ(b->getPosition(), Vec2(300 - 15 - 50, 325 - 25));
    // c hangs from b's bottom (275) by its top-left corner, centred across.
    EXPECT_EQ(c->getPosition(), Vec2(100, 275));
}

TEST_F(LayoutTest, HorizontalRowsLikeTheSocialButtons) {
    auto* row = Layout::create();
    row->setLayoutType(Layout::Type::HORIZONTAL);
    // Zero width does not hold the children back: they run on to the right at their full size.
    row->setContentSize(Size(0, 60));
    std::vector<Widget*> buttons;
    for (int i = 0; i < 6; ++i) {
        Widget* w = box(80, 60, {0.5f, 0.5f}, Gravity::NONE, Margin(0, 0, 10, 0));
        row->addChild(w);
        buttons.push_back(w);
    }
    // A step is 80 of width plus 10 of right margin, and the centre anchor adds 40, so the second
    // button is at x 130.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(buttons[i]->getPosition(), Vec2(40 + 90 * i, 30)) << i;
    // Scaled children take their scaled room; bottom gravity sits on the margin.
    auto* scaled = box(80, 20, {0, 0}, Gravity::BOTTOM, Margin(5, 0, 0, 4));
    scaled->setScale(0.5f);
    row->addChild(scaled);
    // The six earlier children use up 540, and the left margin of 5 brings this one to 545.
    EXPECT_EQ(scaled->getPosition(), Vec2(6 * 90 + 5, 4));
}

TEST_F(LayoutTest, RecomputesWhenChildrenChange) {
    auto* column = Layout::create();
    column->setLayoutType(Layout::Type::VERTICAL);
    column->setContentSize(Size(100, 300));
    scene->addChild(column);
    auto* first = box(100, 100, {0, 0});
    auto* second = box(100, 100, {0, 0});
    column->addChild(first);
    column->addChild(second);
    // The first box takes 300 down to 200, so the second has its bottom at 100.
    EXPECT_EQ(second->getPosition().y, 100);
    column->removeChild(first);
    EXPECT_EQ(second->getPosition().y, 200);
    second->setContentSize(Size(100, 50));  // a child resizing itself
    // A child's own resize is looked at after a frame, unlike a removal or a resize of the column,
    // which are checked at once. The new bottom is 300 - 50 = 250.
    frames(1);
    EXPECT_EQ(second->getPosition().y, 250);
    column->setContentSize(Size(100, 500));
    EXPECT_EQ(second->getPosition().y, 450);
    // Absolute layouts leave positions alone.
    column->setLayoutType(Layout::Type::ABSOLUTE);
    second->setPosition(7, 7);
    frames(1);
    EXPECT_EQ(second->getPosition(), Vec2(7, 7));
}

TEST_F(LayoutTest, AVerticalScrollViewListsRowsFromTheTop) {
    // The language list: thirteen rows in a vertical layout inside a scroll view.
    auto* list = ScrollView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setLayoutType(Layout::Type::VERTICAL);
    list->setContentSize(Size(550, 300));
    list->setInnerContainerSize(Size(550, 13 * 60));
    std::vector<Widget*> rows;
    for (int i = 0; i < 13; ++i) {
        Widget* row = box(550, 60, {0, 0}, Gravity::LEFT);
        list->addChild(row);
        rows.push_back(row);
    }
    // Positions are in the inner container's space, 780 high: the first row's bottom is at 780 -
    // 60 = 720, though the view itself is just 300 high.
    EXPECT_EQ(rows.front()->getPosition(), Vec2(0, 12 * 60));
    EXPECT_EQ(rows.back()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 300 - 13 * 60));
}
