#include "app/AppDelegate.h"

#include "app/RoomLinks.h"
#include "app/SplashScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/Ads.h"
#include "platform/GameMetadata.h"
#include "platform/Helper.h"
#include "ui/ScreenLayout.h"

namespace {
constexpr const char* kNewGameUrlKey = "new_game_url";
}

AppDelegate::AppDelegate() {
    Game::linkRooms();
    zq::Ads::shared()->addObserver(this);
}
AppDelegate::~AppDelegate() { zq::Ads::shared()->removeObserver(this); }

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    gamemetadata::initZqServices();
    gamemetadata::initZqAds();

    auto* director = engine::Director::getInstance();
    // A view that is already set is kept; one is created only when there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Moxalo"));
    engine::FileUtils::getInstance()->addSearchPath("assets");
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    engine::Device::setKeepScreenOn(true);
    director->runWithScene(Game::SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // A game in the background may be ended without notice: fold the store's log
    // into its main file now, so the main file alone holds every choice.
    engine::KeyValueStore::getInstance()->checkpoint();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

bool AppDelegate::applicationScreenSizeChanged(const engine::Size& size) {
    auto* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Asked between frames, so no change of scene is waiting to happen; a scene on
    // its way in (a transition) is laid out once it has arrived.
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return false;
    director->getOpenGLView()->setFrameSize(size.width, size.height);
    // Every open screen, the popups on it and the screens below it place their
    // nodes again where they are: scroll, progress and pieces stay.
    Game::ScreenLayout::layOutTree(running);
    engine::log("AppDelegate: screens laid out for %.0fx%.0f", double(size.width),
                double(size.height));
    return true;
}

void AppDelegate::onWillPresentInterstitial() {
    engine::log("AppDelegate: onWillPresentInterstitial");
    // Frame loop, director and sound effects are all halted here, and onDidDismissInterstitial()
    // has to undo all three, or the game stays frozen or silent after the advertisement.
    auto* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void AppDelegate::onDidDismissInterstitial() {
    engine::log("AppDelegate: onDidDismissInterstitial");
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

void AppDelegate::onPushKeyReceived(std::string key, std::string value) {
    engine::log("AppDelegate: onPushKeyReceived %s = %s", key.c_str(), value.c_str());
    if (key == kNewGameUrlKey) zq::Helper::shared()->openUrl(value);
}
