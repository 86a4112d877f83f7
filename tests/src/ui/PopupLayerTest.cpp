#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "src/ui/UiFixture.h"
#include "ui/IconButton.h"
#include "ui/PopupLayer.h"

namespace {

class PopupLayerTest : public uitest::UiTest {
protected:
    // Whether a tap on a fresh button placed on the scene at the window's centre
    // reaches it (no popup, and no shield left behind, in front of it).
    bool aTapReachesTheScene() {
        int presses = 0;
        auto* button = Game::IconButton::create(Game::IconButtonType::Home,
                                                [&](Game::IconButton*, bool) { ++presses; });
        button->setPosition(800, 400);
        scene->addChild(button);
        tap(centreOf(button));
        return presses == 1;
    }
};

class TestPopup : public Game::PopupLayer {
public:
    static TestPopup* make(std::function<void()> onClose) {
        auto* popup = new TestPopup();
        popup->initTest(std::move(onClose));
        popup->autorelease();
        return popup;
    }
    Game::IconButton* button = nullptr;
    int presses = 0;

private:
    void initTest(std::function<void()> onClose) {
        auto* panel = engine::Node::create();
        addChild(panel);
        initPopup(panel, std::move(onClose));
        button =
            Game::IconButton::create(Game::IconButtonType::Close, [this](Game::IconButton*, bool) {
                ++presses;
                close();
            });
        button->setPosition(800, 400);
        addChild(button);
    }
};

TEST_F(PopupLayerTest, OpensDimmedIgnoresTouchesWhileAnimatingAndCallsItsCallbackOnce) {
    int closed = 0;
    auto* popup = TestPopup::make([&] { ++closed; });
    scene->addChild(popup);
    engine::Vec2 onButton = centreOf(popup->button);

    // A tap during the opening animation does nothing.
    seconds(0.1f);
    EXPECT_TRUE(popup->isOpening());
    tap(onButton);
    EXPECT_EQ(popup->presses, 0);

    seconds(0.4f);
    EXPECT_FALSE(popup->isOpening());
    EXPECT_EQ(popup->getOpacity(), Game::PopupLayer::kDimmedOpacity);
    tap(onButton);
    EXPECT_EQ(popup->presses, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->isClosing());

    // While it closes, nothing reaches it, and a direct second close is ignored.
    tap(onButton);
    popup->close();
    EXPECT_EQ(popup->presses, 1);
    EXPECT_EQ(closed, 1);

    seconds(0.3f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // With the popup gone, touches reach the scene again.
    EXPECT_TRUE(aTapReachesTheScene());
}

TEST_F(PopupLayerTest, APopupRemovedWhileOpeningLeavesNoShieldBehind) {
    auto* popup = TestPopup::make(nullptr);
    scene->addChild(popup);
    frames(2);
    popup->removeFromParent();
    frames(2);
    EXPECT_TRUE(aTapReachesTheScene());
}

}  // namespace
