/*
 * Assembles the home screen and decides what may sound, open or react on it at a given moment.
 * init puts the town map, buttons and sign on the layer, starts the welcome prompt and music, and
 * may offer a voice pack; after that control arrives through button callbacks, the idle
 * dispatcher, the download manager and the back key. Ways out of the screen first cancel the
 * pending prompt. The houses use this layer's keyboard listener and idle registration: they pause
 * both while a screen is open and restore them on close. onAndroidExit picks the goodbye popup.
 */
#include "screens/home/HomeScene.h"

#include <algorithm>
#include <cstdlib>

#include "core/IdleActionDispatcher.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "downloads/DownloadManager.h"
#include "downloads/DownloadProgressbar.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "platform/Helper.h"
#include "screens/engagement/MoreAppsLayer.h"
#include "screens/engagement/RateUsLayer.h"
#include "screens/engagement/RequestReviewLayer.h"
#include "screens/home/NewGameButton.h"
#include "screens/home/TownMapLayer.h"
#include "screens/settings/SettingsScene.h"
#include "ui/CornerPlacement.h"
#include "ui/IconButton.h"
#include "ui/InputPace.h"
#include "ui/PopupLayer.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"
#include "ui/WarningMessageBox.h"

namespace Game {

namespace {
constexpr const char* kHoldLongerKey = "Long press and hold for 3 seconds to open";
constexpr const char* kBackDisabledKey =
    "Back button is disabled. Please use Home button or Cancel button";
constexpr const char* kOfferKey = "Do you want to download the sounds of this language?";
constexpr float kSettingsTransition = 0.5f;
constexpr int kWelcomePromptTag = 0x77e1;
constexpr float kBarGap = 30;  // design points, as between the two top-right buttons

// The eight app-flow prompts are the first eight voice-pack lines.
constexpr int kAppFlowPromptCount = int(PackEffectNames::AppTapTheHouseToPlayTheGame) + 1;
}  // namespace

engine::Scene* HomeScene::createScene(bool firstEntry) {
    auto* scene = engine::Scene::create();
    if (HomeScene* layer = HomeScene::create(firstEntry)) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create(bool firstEntry) { return engine::create<HomeScene>(firstEntry); }

HomeScene::HomeScene() {
    // Registered in the constructor and removed in the destructor, so the pairing holds even when
    // init fails halfway.
    IdleActionDispatcher::shared()->addListener(this, kIdleLimit);
    DownloadManager::shared()->addObserver(this);
}

HomeScene::~HomeScene() {
    setKeyboardListenerPaused(true);
    DownloadManager::shared()->removeObserver(this);
    IdleActionDispatcher::shared()->removeListener(this);
}

bool HomeScene::init(bool firstEntry) {
    if (!Layer::init()) return false;
    _firstEntry = firstEntry;
    engine::TextureCache::getInstance()->removeUnusedTextures();
    SoundManager::shared()->unloadAllEffects();

    _townMap = TownMapLayer::create(firstEntry, this);
    addChild(_townMap);

    InputPace::install();
    // Only a deliberate tap starts the way out: the tap of a child who keeps
    // tapping the corner, where the screens opened from a house have their close
    // buttons too, does nothing here.
    _closeButton = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) {
        if (!InputPace::isHurried()) onAndroidExit(this);
    });
    addChild(_closeButton);

    _settingsButton =
        IconButton::create(IconButtonType::Settings,
                           [this](IconButton*, bool longPress) { onSettingsButton(longPress); });
    addChild(_settingsButton);

    auto* newGame = NewGameButton::create();
    newGame->setOnPressed([this] { cancelWelcomePrompt(); });
    newGame->setAnchorPoint(engine::Vec2(0.5f, 0));
    // _newGame has to be set before layOutForWindow(), which uses all three controls without a
    // null check.
    _newGame = newGame;
    addChild(newGame);
    layOutForWindow();

    // On later entries the delay is 0 but the prompt still runs as a tagged action, so the same
    // cancel works in both cases.
    auto* welcome = engine::Sequence::create({
        engine::DelayTime::create(firstEntry ? kFirstEntryWelcomeDelay : 0),
        engine::CallFunc::create([this] { playWelcomePrompt(); }),
    });
    welcome->setTag(kWelcomePromptTag);
    runAction(welcome);

    auto downloads = DownloadManager::shared();
    if (firstEntry && !downloads->isSoundPackForCurrentLangaugeInstalled() &&
        !downloads->isDownloading() &&
        SettingsManager::shared()->getLanguage() != LanguageType::ENGLISH)
        offerVoicePack();
    // Covers a download already under way when this layer is built; addProgressBar ignores a
    // second call, so a start notice on top of it does no harm.
    if (downloads->isDownloading()) addProgressBar();

    setKeyboardListenerPaused(false);
    SoundManager::shared()->playTrack(MusicTrackNames::BgMusic, true);
    return true;
}

void HomeScene::layOutForWindow() {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();
    setContentSize(win);
    // The order matters: the settings button is placed from the close button's left edge, and the
    // progress bar is sized from the settings button's left edge.
    _closeButton->setScale(g * IconButton::scaleMultiplier());
    placeInCorner(_closeButton, engine::Vec2(1, 1));
    _settingsButton->setScale(g * IconButton::scaleMultiplier());
    _settingsButton->setAnchorPoint(engine::Vec2(1, 1));
    _settingsButton->setPosition(_closeButton->getLeftEdge() - 30 * g, _closeButton->getTopEdge());
    _newGame->setScale(g * 0.8f);
    _newGame->setPosition(ScreenLayout::anchorPoint(engine::Vec2(0.5f, 0), 0));
    placeProgressBar();
}

void HomeScene::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    // The scene is being replaced: nothing on this layer may react any more.
    _eventDispatcher->removeEventListenersForTarget(this);
    // The dispatcher has just dropped the listener, so the pointer must go too; otherwise the
    // destructor would hand it back for a second removal.
    _backKeyListener = nullptr;
}

// Stops only a prompt that has not begun. A voice already playing goes on until stopAllEffects(),
// which the close button and the houses call as well.
void HomeScene::cancelWelcomePrompt() { stopActionByTag(kWelcomePromptTag); }

void HomeScene::setKeyboardListenerPaused(bool paused) {
    if (paused) {
        if (!_backKeyListener) return;
        _eventDispatcher->removeEventListener(_backKeyListener);
        _backKeyListener = nullptr;
        return;
    }
    if (_backKeyListener) return;  // one listener at a time, or a key would warn twice
    _backKeyListener = engine::EventListenerKeyboard::create();
    _backKeyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) onBackKey();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_backKeyListener, this);
}

bool HomeScene::isScreenClosing() const {
    for (engine::Node* child : getChildren())
        if (auto* screen = dynamic_cast<PopupLayer*>(child); screen && screen->isClosing())
            return true;
    return false;
}

void HomeScene::onBackKey() {
    // A second back key while the screen the first one closed is still going.
    if (isScreenClosing()) return;
    if (WarningMessageBox::liveMessageBoxCount != 0) return;
    addChild(WarningMessageBox::create(kBackDisabledKey, false));
}

void HomeScene::onSettingsButton(bool longPress) {
    cancelWelcomePrompt();
    // A short tap only explains the hold, so a child does not wander into the settings; the home
    // screen and its music carry on.
    if (!longPress) {
        addChild(WarningMessageBox::create(kHoldLongerKey, false));
        return;
    }
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlideInT::create(kSettingsTransition, SettingsScene::createScene()));
}

void HomeScene::offerVoicePack() {
    auto texts = zq::localized::shared();
    zq::Helper::shared()->showDialogBox(
        "", texts->getLocString(kOfferKey), texts->getLocString("OK"), texts->getLocString("Later"),
        // The answer may come after this screen is gone, so the callback holds nothing
        // of it and reads the language when the answer arrives.
        [](zq::Helper::DialogBoxButtons button) {
            // Refusing stores nothing, so the offer can appear again on the next first entry.
            if (button != zq::Helper::DialogBoxButtons::First) return;
            LanguageType language = SettingsManager::shared()->getLanguage();
            // The language may have been switched to English (which needs no pack)
            // while the dialog was open.
            if (language == LanguageType::ENGLISH ||
                !SettingsManager::isLanguageSupported(language))
                return;
            DownloadManager::shared()->downloadSoundPack(language);
        });
}

void HomeScene::playWelcomePrompt() {
    // lrand48() is never negative, so the remainder runs from 0 to 7, the values of the eight
    // prompts.
    SoundManager::shared()->playPackEffect(PackEffectNames(lrand48() % kAppFlowPromptCount));
}

void HomeScene::addProgressBar() {
    if (_progressBar) return;
    _progressBar = DownloadProgressbar::create();
    _progressBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    placeProgressBar();
    addChild(_progressBar);
}

void HomeScene::placeProgressBar() {
    // layOutForWindow() calls this with no download running too, in init among others, when there
    // is no bar to place.
    if (!_progressBar) return;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = ViewSettings::getGuiScale();
    _progressBar->setPosition(win.width / 2, win.height - 10 * g);
    // In a window near 4:3 the bar at full size would reach under the settings
    // button; there it shrinks to end the usual gap short of it.
    float room = _settingsButton->getLeftEdge() - kBarGap * g - win.width / 2;
    // Half widths are compared because the bar is centred. With g = 1, a window 1024 wide, the
    // settings button's left edge at 800 and a bar 600 wide, room is 800 - 30 - 512 = 258, half is
    // 300 and the scale 0.86. It does not fall below half of g, even if room is negative, and a
    // bar of no width takes g rather than dividing by zero.
    float half = _progressBar->getContentSize().width / 2;
    _progressBar->setScale(half > 0 ? std::clamp(room / half, g * 0.5f, g) : g);
}

void HomeScene::removeProgressBar() {
    if (!_progressBar) return;
    _progressBar->removeFromParent();
    _progressBar = nullptr;
}

void HomeScene::onDownloadingStarted() { addProgressBar(); }

void HomeScene::onDownloadingFinished() { removeProgressBar(); }

bool HomeScene::isCoveredByMessageBox() const {
    // A box that is already closing no longer counts as a cover.
    for (engine::Node* child : getChildren())
        if (auto* box = dynamic_cast<WarningMessageBox*>(child); box && !box->isClosing())
            return true;
    return false;
}

void HomeScene::onIdle(IdleActionDispatcher*) {
    if (!isRunning() || isCoveredByMessageBox()) return;
    SoundManager::shared()->stopAllEffects();
    playWelcomePrompt();
    _townMap->onIdle();
}

void onAndroidExit(HomeScene* scene) {
    scene->cancelWelcomePrompt();
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    // Without this the idle prompt could speak over the popup.
    IdleActionDispatcher::shared()->setListenerPaused(scene, true);

    auto settings = SettingsManager::shared();
    int launches = settings->getLaunchCount();
    engine::Node* popup = nullptr;
    // Launches 3, 9 and 15 bring RequestReviewLayer, 6 and 12 RateUsLayer. Launch 0, counts not
    // divisible by 3, and a game already marked rated get MoreAppsLayer; the test for 0 is needed
    // because 0 % 3 is 0 too.
    if (launches != 0 && launches % 3 == 0 && !settings->isRated()) {
        if (launches % 6 == 0)
            popup = RateUsLayer::create(true);
        else
            popup = RequestReviewLayer::create(true);
    } else {
        popup = MoreAppsLayer::create(true);
    }
    scene->addChild(popup);
}

}  // namespace Game
