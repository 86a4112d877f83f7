#include <gtest/gtest.h>

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "src/ui/UiFixture.h"
#include "ui/VerticalScrollBar.h"

using Game::VerticalScrollBar;

namespace {

using VerticalScrollBarTest = uitest::UiTest;

// A view 300 high beside a track 150 high; the bar follows by itself every frame.
TEST_F(VerticalScrollBarTest, RollerShowsTheVisibleShareOfTheContent) {
    struct Case {
        float contentHeight;
        float containerY;  // 0: the content's bottom shown; 300 - height: its top
        float rollerHeight;
        float rollerY;
    };
    const Case cases[] = {
        {900, -600, 50, 100},  // three times the view, top shown: a third, at the top
        {900, 0, 50, 0},       // bottom shown: at the bottom
        {900, -300, 50, 50},   // in between
        {600, -300, 75, 75},  {300, 0, 150, 0},  // no taller than the view: the whole track
        {900, 120, 50, 0},                       // pulled past either end: kept on the track
        {900, -900, 50, 100},
    };
    auto* view = engine::ScrollView::create();
    view->setContentSize(engine::Size(200, 300));
    scene->addChild(view);
    auto* bar =
        VerticalScrollBar::create(view, engine::Size(10, 150), "missing.png",
                                  engine::Color3B(200, 200, 200), engine::Color3B(50, 50, 50));
    scene->addChild(bar);
    EXPECT_EQ(bar->getRoller()->getContentSize(), engine::Size(10, 20));
    EXPECT_EQ(bar->getRoller()->getPosition(), engine::Vec2(5, 140));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.contentHeight << " at " << c.containerY);
        view->setInnerContainerSize(engine::Size(200, c.contentHeight));
        view->setInnerContainerPosition(engine::Vec2(0, c.containerY));
        frames(1);
        EXPECT_FLOAT_EQ(bar->getRoller()->getContentSize().height, c.rollerHeight);
        EXPECT_FLOAT_EQ(bar->getRoller()->getPosition().y, c.rollerY);
        EXPECT_FLOAT_EQ(bar->getRoller()->getContentSize().width, 10);
    }
}

TEST_F(VerticalScrollBarTest, OutlivesTheViewItFollows) {
    auto* view = engine::ScrollView::create();
    view->setContentSize(engine::Size(200, 300));
    view->setInnerContainerSize(engine::Size(200, 600));
    scene->addChild(view);
    auto* bar = VerticalScrollBar::create(view, engine::Size(10, 150), "missing.png",
                                          engine::Color3B(), engine::Color3B());
    scene->addChild(bar);
    view->removeFromParent();
    frames(3);  // the bar still reads the view it holds
    EXPECT_FLOAT_EQ(bar->getRoller()->getContentSize().height, 75);
}

}  // namespace
