#include "HomeFixture.h"
#include "core/IdleActionDispatcher.h"
#include "engine/events/EventDispatcher.h"
#include "screens/home/HomeScene.h"
#include "screens/settings/DownloadProgressbar.h"

namespace hometest {
namespace {

using HomeSceneTest = HomeTest;

TEST_F(HomeSceneTest, ADownloadAlreadyRunningShowsTheBarAtOnceAtTheTopCentre) {
    deliverProgress(LanguageType::FRENCH, 40);
    ASSERT_TRUE(Game::DownloadManager::shared()->isDownloading());
    Game::HomeScene* home = openHome();
    Game::DownloadProgressbar* bar = home->getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 800);
    EXPECT_FLOAT_EQ(bar->getTopEdge(), 790);
    home->addProgressBar();
    EXPECT_EQ(childrenOf(home, "DownloadProgressbar").size(), 1u);

    home->onDownloadingFinished();
    EXPECT_EQ(home->getProgressBar(), nullptr);
    EXPECT_TRUE(childrenOf(home, "DownloadProgressbar").empty());
}

TEST_F(HomeSceneTest, TheBackKeyHasOneListenerHoweverOftenItIsResumed) {
    Game::HomeScene* home = openHome();
    home->setKeyboardListenerPaused(false);  // already listening
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(childrenOf(home, "WarningMessageBox").size(), 1u);

    home->setKeyboardListenerPaused(true);
    Game::WarningMessageBox::liveMessageBoxCount = 0;
    events->dispatchKeyboardEvent(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(childrenOf(home, "WarningMessageBox").size(), 1u) << "paused: the key does nothing";
}

TEST_F(HomeSceneTest, TheExitFlowSilencesTheHomeScreenAndItsPrompts) {
    Game::HomeScene* home = openHome();
    seconds(1);
    Game::onAndroidExit(home);
    recording->clearCalls();
    seconds(45);
    EXPECT_TRUE(played().empty()) << "no idle prompt while the popup is up";
    EXPECT_EQ(childrenOf(home, "MoreAppsLayer").size(), 1u);
}

TEST_F(HomeSceneTest, AHomeLayerOffStageIgnoresItsIdleCall) {
    Game::HomeScene* home = openHome();
    home->retain();
    scene->removeChild(home);
    recording->clearCalls();
    home->onIdle(Game::IdleActionDispatcher::shared());
    EXPECT_TRUE(played().empty());
    home->release();
}

}  // namespace
}  // namespace hometest
