// The two modes of the goodbye popups: in exit mode the close button and the back
// key ask the director to end the game; otherwise they close the popup and the game
// goes on. Nothing acts while the popup opens.
#include <functional>

#include "screens/engagement/MoreAppsLayer.h"
#include "screens/engagement/RateUsLayer.h"
#include "screens/engagement/RequestReviewLayer.h"
#include "src/screens/home/HomeFixture.h"
#include "ui/IconButton.h"

namespace {

class EngagementPopupTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Counted and refused, so that the test's program goes on.
        engine::Director::getInstance()->setEndGuard([this] {
            ++endRequests;
            return false;
        });
    }
    void TearDown() override {
        engine::Director::getInstance()->setEndGuard(nullptr);
        HomeTest::TearDown();
    }
    static Game::IconButton* closeButtonOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* button = dynamic_cast<Game::IconButton*>(child)) return button;
            if (Game::IconButton* found = closeButtonOf(child)) return found;
        }
        return nullptr;
    }
    void backKey() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(
            engine::KeyCode::KEY_BACK, false);
    }

    int endRequests = 0;
};

TEST_F(EngagementPopupTest, ExitModeEndsTheGameAndPopupModeOnlyClosesThePopup) {
    using Make = std::function<Game::EngagementPopupLayer*(bool)>;
    const std::pair<const char*, Make> popups[] = {
        {"MoreAppsLayer", [](bool exit) { return Game::MoreAppsLayer::create(exit); }},
        {"RateUsLayer", [](bool exit) { return Game::RateUsLayer::create(exit); }},
        {"RequestReviewLayer", [](bool exit) { return Game::RequestReviewLayer::create(exit); }},
    };
    for (const auto& [name, make] : popups) {
        for (bool exitMode : {true, false}) {
            for (bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(name) + (exitMode ? " exit mode" : " popup mode") +
                             (byKey ? ", back key" : ", close button"));
                endRequests = 0;
                Game::EngagementPopupLayer* popup = make(exitMode);
                ASSERT_NE(popup, nullptr);
                scene->addChild(popup);
                Game::IconButton* close = closeButtonOf(popup);
                ASSERT_NE(close, nullptr);
                if (std::string(name) == "MoreAppsLayer") {
                    EXPECT_EQ(close->getKind(),
                              exitMode ? Game::IconButtonType::Close : Game::IconButtonType::Home);
                }
                // While it opens its close button takes no touch.
                tap(centreOf(close));
                frames(30);
                EXPECT_EQ(endRequests, 0);
                EXPECT_EQ(popup->getParent(), scene);
                if (byKey)
                    backKey();
                else
                    tap(centreOf(close));
                frames(30);
                EXPECT_EQ(endRequests, exitMode ? 1 : 0);
                if (exitMode) {
                    // Refused here; a real host would have ended the game.
                    EXPECT_EQ(popup->getParent(), scene);
                    popup->removeFromParent();
                } else {
                    EXPECT_EQ(childrenOf(scene, name).size(), 0u);
                }
            }
        }
    }
}

}  // namespace
