/*
 * Puts a home layer on the running scene and checks its download bar, its corner controls, its
 * back key and its idle prompts. A test sets the shared state first, such as a running download or
 * the window size, because the layer takes it in while openHome creates it and runs one frame.
 * After that the tests call the layer directly or send keys through the director's dispatcher,
 * then count children by class name or read the sounds played.
 */
#include "HomeFixture.h"
#include "core/IdleActionDispatcher.h"
#include "downloads/DownloadProgressbar.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "screens/home/HomeScene.h"
#include "ui/IconButton.h"

namespace hometest {
namespace {

using HomeSceneTest = HomeTest;

TEST_F(HomeSceneTest, ADownloadAlreadyRunningShowsTheBarAtOnceAtTheTopCentre) {
    deliverProgress(LanguageType::FRENCH, 40);
    ASSERT_TRUE(Game::DownloadManager::shared()->isDownloading());
    Game::HomeScene* home = openHome();
    Game::DownloadProgressbar* bar = home->getProgressBar();
    ASSERT_NE(bar, nullptr);
    // 800 is the middle of a window 1600 wide, and 790 leaves a gap of 10 under the top of one 800
    // high.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 800);
    EXPECT_FLOAT_EQ(bar->getTopEdge(), 790);
    // The layer already has its bar, so this second request must not add another.
    home->addProgressBar();
    EXPECT_EQ(childrenOf(home, "DownloadProgressbar").size(), 1u);

    home->onDownloadingFinished();
    EXPECT_EQ(home->getProgressBar(), nullptr);
    EXPECT_TRUE(childrenOf(home, "DownloadProgressbar").empty());
}

// The download bar and the corner controls in windows from 4:3 to very wide: nothing
// overlaps, whichever side the sparrow sits on, and the bar keeps its full size
// wherever there is room for it.
TEST_F(HomeSceneTest, TheBarAndTheCornerControlsNeverOverlapFromFourByThreeUp) {
    struct Case {
        float width, height;
        bool fullBar;
    };
    const Case cases[] = {{1024, 768, false}, {800, 600, false}, {480, 360, false},
                          {1280, 720, true},  {1600, 800, true}, {2000, 800, true}};
    deliverProgress(LanguageType::FRENCH, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        // The size is set before the layer is made, so each layer is laid out for its own window.
        engine::Director::getInstance()->setWinSize(engine::Size(c.width, c.height));
        scene->removeAllChildren();
        Game::HomeScene* home = openHome();
        ASSERT_NE(home->getProgressBar(), nullptr);
        float g = c.height / 800;
        // The comparison is exact: at 1280 x 720 the bar must have the scale 720 / 800 = 0.9
        // itself, while in the 4:3 windows any other scale passes.
        EXPECT_EQ(home->getProgressBar()->getScale() == g, c.fullBar);
        for (bool left : {false, true}) {
            Game::TownMapLayer* map = home->getTownMap();
            if (left)
                map->getScrollView()->jumpToRight();
            else
                map->getScrollView()->jumpToLeft();
            // No frame runs after the jump, so the sparrow is told to follow the new scroll
            // position by hand; the assertion then proves that this round really tests the
            // intended side.
            map->updateSparrow();
            ASSERT_EQ(map->getSparrow()->isFlippedX(), left);
            std::vector<engine::Node*> controls = {
                home->getCloseButton(), home->getSettingsButton(),
                childrenOf(home, "NewGameButton").at(0), map->getSparrow(), home->getProgressBar()};
            // Starting at i + 1 takes each pair once and never a control with itself: 5 controls
            // make 10 pairs.
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(
                        controls[i]->getBoundingBox().intersectsRect(controls[j]->getBoundingBox()))
                        << controls[i]->getDescription() << " and "
                        << controls[j]->getDescription();
        }
    }
    engine::Director::getInstance()->setWinSize(engine::Size(1600, 800));
}

TEST_F(HomeSceneTest, TheBackKeyHasOneListenerHoweverOftenItIsResumed) {
    Game::HomeScene* home = openHome();
    home->setKeyboardListenerPaused(false);  // already listening
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(childrenOf(home, "WarningMessageBox").size(), 1u);

    home->setKeyboardListenerPaused(true);
    // The first box is still open. With the count back at zero, it cannot be the reason why no
    // second box appears.
    Game::WarningMessageBox::liveMessageBoxCount = 0;
    events->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(childrenOf(home, "WarningMessageBox").size(), 1u) << "paused: the key does nothing";
}

TEST_F(HomeSceneTest, TheExitFlowSilencesTheHomeScreenAndItsPrompts) {
    Game::HomeScene* home = openHome();
    seconds(1);
    Game::onAndroidExit(home);
    // Sounds from before the exit flow are dropped, so whatever is found after the 45 seconds was
    // played under the popup.
    recording->clearCalls();
    seconds(45);
    EXPECT_TRUE(played().empty()) << "no idle prompt while the popup is up";
    EXPECT_EQ(childrenOf(home, "MoreAppsLayer").size(), 1u);
}

TEST_F(HomeSceneTest, AHomeLayerOffStageIgnoresItsIdleCall) {
    Game::HomeScene* home = openHome();
    // Removing the layer drops the scene's reference; this one keeps it alive for the direct call
    // below and is given back at the end.
    home->retain();
    scene->removeChild(home);
    recording->clearCalls();
    home->onIdle(Game::IdleActionDispatcher::shared());
    EXPECT_TRUE(played().empty());
    home->release();
}

}  // namespace
}  // namespace hometest
