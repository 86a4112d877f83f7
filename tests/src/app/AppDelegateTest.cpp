/*
 * Drives the application delegate through launch, the hand-over from splash to home, background
 * and advertisement callbacks, and checks what it leaves in the engine's singletons. Most tests
 * share a fixture that holds one delegate and steps frames by hand, so timing is counted in frames
 * of 1/60 s. Scene changes are read through the running scene's first child, after a frame has put
 * the new scene on stage. The start-up hook is tested without the fixture, since it has to create
 * the application object itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/AppInit.h"
#include "app/SplashScene.h"
#include "core/Navigation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Sprite.h"
#include "screens/home/HomeScene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/ViewSettings.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::LogCapture;

namespace {

class AppDelegateTest : public EngineFixture {
protected:
    // Empties the search paths and switches keep-screen-on off after the base set-up, so that the
    // launch test sees what the launch itself puts there.
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setSearchPaths({});
        Device::setKeepScreenOn(false);
    }
    // The start-up seed is static and would outlive the test that sets it.
    void TearDown() override {
        Clock::clearStartupSeed();
        EngineFixture::TearDown();
    }
    // The class name of the running scene's first child.
    std::string screen() {
        Scene* scene = Director::getInstance()->getRunningScene();
        // Without a running scene, or with a childless one, the name is empty, so a comparison
        // fails instead of dereferencing nothing.
        return scene && scene->getChildrenCount() ? scene->getChildren()[0]->getDescription() : "";
    }
    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheEngineAndShowsTheSplash) {
    auto* director = Director::getInstance();
    // Both values are set to the opposite of what launch should leave, so the later checks cannot
    // pass on defaults.
    director->setAnimationInterval(1);
    director->setDisplayStats(true);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    const auto& paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), FileUtils::getInstance()->getDefaultResourceRootPath() + "assets/");
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(Device::isKeepScreenOn());
    EXPECT_TRUE(director->getOpenGLView());
    frames(1);
    EXPECT_EQ(screen(), "SplashScene");
}

TEST_F(AppDelegateTest, ScreensLeavingForHomeGetANewHomeScreen) {
    // The delegate has linked the rooms: a screen asks the navigation for home.
    Scene* home = Game::Navigation::createHomeScene();
    ASSERT_NE(home, nullptr);
    // On the stage, as a screen leaving for home puts it.
    Director::getInstance()->replaceScene(home);
    frames(1);
    EXPECT_EQ(screen(), "HomeScene");
    auto* layer = static_cast<Game::HomeScene*>(home->getChildren()[0]);
    // A home screen built through the navigation is a return, not a first entry; the one the
    // splash hands over to reports true.
    EXPECT_FALSE(layer->isFirstEntry());
}

TEST_F(AppDelegateTest, GlContextAttributesAreTheOnesTheGameAsksFor) {
    app.initGLContextAttrs();
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    // Only the sum of the colour bits is fixed, not how they are split among the channels.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(AppDelegateTest, SplashHandsOverToHomeAfterHalfASecondWithTheRandomSeedSet) {
    Clock::setStartupSeed(1234);
    srand48(99);  // anything but the start-up seed
    app.applicationDidFinishLaunching();
    frames(1);   // the splash is on stage
    // 29 frames of 1/60 s make about 0.483 s; the thirtieth completes the half second and brings
    // the home screen.
    frames(29);  // 29 frames later the half second is not yet over
    EXPECT_EQ(screen(), "SplashScene");
    frames(1);
    EXPECT_EQ(screen(), "HomeScene");
    auto* home =
        static_cast<Game::HomeScene*>(Director::getInstance()->getRunningScene()->getChildren()[0]);
    EXPECT_TRUE(home->isFirstEntry());
    // Takes the next number of the global generator, then seeds it afresh and draws again. The two
    // agree only if nothing has drawn a number since the start-up seed was applied, so a random
    // choice made while home is built would break this.
    long drawn = lrand48();
    srand48(1234);
    EXPECT_EQ(drawn, lrand48())
        << "Model::init seeds from the start-up seed before the home screen";
}

TEST_F(AppDelegateTest, SplashPictureIsCentredAndScaledByTheGuiScale) {
    struct Case {
        float w, h, scale;
    };
    // The scale follows the larger ratio to the 1600 x 800 design: 1280 x 720 gives 0.8 across and
    // 0.9 down, and 0.9 is expected.
    for (const Case& c : {Case{1600, 800, 1}, Case{2400, 1200, 1.5f}, Case{1280, 720, 0.9f}}) {
        Director::getInstance()->setWinSize(Size(c.w, c.h));
        EXPECT_FLOAT_EQ(Game::ViewSettings::getGuiScale(), c.scale);
        Game::SplashScene* splash = Game::SplashScene::create();
        ASSERT_EQ(splash->getChildrenCount(), 1u);
        Node* picture = splash->getChildren()[0];
        EXPECT_FLOAT_EQ(picture->getScale(), c.scale);
        EXPECT_EQ(picture->getPosition(), Vec2(c.w / 2, c.h / 2));
    }
    // The design resolution stays fixed although the window size has just changed three times.
    EXPECT_EQ(Game::ViewSettings::getDesignResolution(), Size(1600, 800));
}

TEST_F(AppDelegateTest, BackgroundAndAdvertisementsStopAndRestartTheEngine) {
    auto* director = Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FALSE(director->isPaused()) << "the background stops the animation only";
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());

    RecordingAudioBackend* audio = AudioEngine::getInstance()->useRecording();
    // Joins the verbs recorded so far, each followed by a space. The list is never cleared, so the
    // later expectation contains the earlier verb as well.
    auto verbs = [audio] {
        std::string all;
        for (const auto& call : audio->getCalls()) all += call.verb + " ";
        return all;
    };
    app.onWillPresentInterstitial();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(verbs(), "pauseAllEffects ") << "effects pause, the music plays on";
    app.onDidDismissInterstitial();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(verbs(), "pauseAllEffects resumeAllEffects ");
    app.onDidDismissInterstitial();  // without a presentation: simply resumes
    EXPECT_TRUE(director->isAnimating());
}

TEST(AppInitTest, TheStartUpHookLogsItsNameAndCreatesTheDelegate) {
    // The hook makes the application object, so none may exist beforehand; a fixture with a
    // delegate member would break this precondition.
    ASSERT_EQ(Application::getInstance(), nullptr);
    LogCapture log;
    moxalo_app_init();
    EXPECT_TRUE(log.contains("main: moxalo_app_init"));
    Application* app = Application::getInstance();
    ASSERT_NE(dynamic_cast<AppDelegate*>(app), nullptr);
    // The hook leaves the delegate allocated, so the test has to delete it.
    delete app;
}

}  // namespace
