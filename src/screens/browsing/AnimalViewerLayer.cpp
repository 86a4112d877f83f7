// Sections: creation; moving through the list; sound; buttons and toasts; touches
// and keys; closing.
#include "screens/browsing/AnimalViewerLayer.h"

#include <algorithm>
#include <cmath>

#include "content/AnimalsManager.h"
#include "core/LocLabel.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/Ads.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/Toast.h"
#include "ui/ViewSettings.h"
#include "ui/WarningMessageBox.h"

namespace Game {

namespace {
constexpr const char* kLockOnKey = "Child Lock on";
constexpr const char* kLockOffKey = "Child Lock off";
constexpr const char* kAddedKey = "Added to Favourite";
constexpr const char* kRemovedKey = "Removed from Favourite";
constexpr const char* kHoldLongerKey = "Long press and hold for 3 seconds to open";

// Falls back to the error picture both for a null animal and for an animal that yields no picture
// path.
std::string pictureFileOf(const std::shared_ptr<Animal>& animal) {
    std::string file = animal ? animal->getRandomAvailableImageFileFullPath() : std::string();
    return file.empty() ? TextureManager::shared()->getTextureFileName(TextureNames::MiscError)
                        : file;
}
}  // namespace

// --- creation ----------------------------------------------------------------

AnimalViewerLayer::~AnimalViewerLayer() = default;

bool AnimalViewerLayer::initViewer(std::vector<std::shared_ptr<Animal>> animals, float pictureX,
                                   bool showTitles, std::function<void()> onClose) {
    _animals = std::move(animals);
    _index = 0;
    _showTitles = showTitles;
    _popup = engine::Sprite::create(
        TextureManager::shared()->getTextureFileName(TextureNames::GroupPopupBg));
    // Needs _popup, whose position it sets, and has to come before getPanelScale() is read on the
    // next line.
    fitFrame();
    _popup->setScale(getPanelScale());
    if (!initPopup(_popup, std::move(onClose))) return false;
    addChild(_popup);
    setLocalZOrder(kLocalZOrder);

    // Only gives the button a first texture. showAnimalWithAnimation() asks for a picture again
    // and may get a different one of the same animal.
    std::string first = pictureFileOf(getCurrentAnimal());
    _picture = engine::Button::create(first, first);
    // Lets a touch that starts on the picture reach the swipe listener as well, so a swipe can
    // begin there.
    _picture->setSwallowTouches(false);
    _picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _picture->setPosition(pictureX, kPictureY);
    // 717 / 540, about 1.33. It is fixed and not taken from the loaded texture, so a picture of
    // another size does not change it.
    _pictureScale = kPictureHeight / kPicturePoints;
    _picture->setScale(_pictureScale);
    _picture->addClickEventListener([this](engine::Ref*) {
        // A finger that swiped across the picture was not tapping it.
        engine::Vec2 travel = _picture->getTouchEndPosition() - _picture->getTouchBeganPosition();
        // The touch positions are in window units, so the design distance is scaled first: at a
        // GUI scale of 2 the finger may move 50.
        if (travel.length() > kTapDistance * ViewSettings::getGuiScale()) return;
        playSound();
    });
    _popup->addChild(_picture);

    std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    _title = LocLabel::createWithSystemFont("", font, kTitleFontSize);
    _title->setAnchorPoint(engine::Vec2(0, 0));
    _title->setAlignment(engine::TextHAlignment::LEFT);
    _title->setTextColor(engine::Color4B(255, 255, 255, 255));
    _title->setVisible(_showTitles);
    _picture->addChild(_title, 1);

    // The buttons must exist before placeButtons(), which reaches them through the getters.
    createButtons();
    placeButtons();

    _swipeListener = engine::EventListenerTouchOneByOne::create();
    _swipeListener->setSwallowTouches(false);
    // Returning true claims the touch; otherwise onTouchEnded would not be called for it.
    _swipeListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _swipeListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onSwipe(touch->getStartLocation(), touch->getLocation());
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The popup lies in front of the layer, so its listener sees every touch the
    // buttons do not swallow before the modal layer claims it.
    dispatcher->addEventListenerWithSceneGraphPriority(_swipeListener.get(), _popup);

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) onBackKey();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    return true;
}

void AnimalViewerLayer::createButtons() {
    // Shared wrapper of the common buttons: taps that arrive once closing has begun are dropped
    // here, so the handlers below need no check of their own. The flag is passed on for every
    // button, but only the lock uses it.
    auto make = [this](IconButtonType kind, const std::function<void(bool)>& onTap) {
        IconButton* button = IconButton::create(kind, [this, onTap](IconButton*, bool complete) {
            if (!isClosing()) onTap(complete);
        });
        button->setScale(IconButton::scaleMultiplier());
        _popup->addChild(button, 2);
        return button;
    };
    _close = make(IconButtonType::Close, [this](bool) {
        // While the lock is on, refuseWhileLocked() has already shown the toast and nothing else
        // happens.
        if (!refuseWhileLocked()) close();
    });
    _next = make(IconButtonType::Next, [this](bool) { showNext(0); });
    _prev = make(IconButtonType::Previous, [this](bool) { showPrev(0); });
    _favorite = make(IconButtonType::Favorite, [this](bool) { setFavorite(false); });
    _notFavorite = make(IconButtonType::NotFavorite, [this](bool) { setFavorite(true); });
    _audio = make(IconButtonType::Audio, [this](bool) { playSound(); });
    _audioOff = make(IconButtonType::VolumeStop, [](bool) {});
    // Turning the lock off takes a completed long press; a shorter one only brings up the hint.
    // Turning it on needs just a tap.
    _lock = make(IconButtonType::Lock, [this](bool longEnough) {
        if (longEnough)
            setChildLock(false);
        else
            addChild(WarningMessageBox::create(kHoldLongerKey, false));
    });
    _unlock = make(IconButtonType::Unlock, [this](bool) { setChildLock(true); });
    // Matches the initial _childLock of false. setChildLock(false) would do the same but also show
    // a toast.
    _lock->setVisible(false);
}

void AnimalViewerLayer::fitFrame() {
    // The frame's picture is drawn for the design size and holds its own margin: it
    // fits the window edge to edge (sized from the design, so that a missing
    // picture changes nothing of the layout).
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setPanelScale(ScreenLayout::popupScale(ViewSettings::getDesignResolution(), 0));
    _popup->setPosition(win.width / 2, win.height / 2);
}

void AnimalViewerLayer::layOutForWindow() {
    // Comes first because placeButtons() may convert window points with popupPointOfWindow(),
    // which reads the panel scale set here.
    fitFrame();
    PopupLayer::layOutForWindow();
    placeButtons();
}

// Undoes the popup's centring and scale. In a window 2000 wide, with scale 2 and a popup 1000
// wide, x = 2000 gives (2000 - 1000) / 2 + 500 = 1000, the popup's right edge.
engine::Vec2 AnimalViewerLayer::popupPointOfWindow(float x, float y) const {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float g = getPanelScale();
    const engine::Size& size = _popup->getContentSize();
    return engine::Vec2((x - win.width / 2) / g + size.width / 2,
                        (y - win.height / 2) / g + size.height / 2);
}

engine::Rect AnimalViewerLayer::frameInWindow() const {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Size size = ViewSettings::getDesignResolution() * getPanelScale();
    engine::Rect visible = ScreenLayout::visibleRect();
    // Each side is the inner one of the visible rect and the centred frame. A frame 1200 wide in a
    // fully visible window of 1000 would start at -100 and is cut to 0..1000.
    float left = std::max(visible.getMinX(), (win.width - size.width) / 2);
    float right = std::min(visible.getMaxX(), (win.width + size.width) / 2);
    float bottom = std::max(visible.getMinY(), (win.height - size.height) / 2);
    float top = std::min(visible.getMaxY(), (win.height + size.height) / 2);
    // Should the two rects not overlap, the size becomes zero and not negative.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// --- moving through the list -------------------------------------------------

std::shared_ptr<Animal> AnimalViewerLayer::getCurrentAnimal() const {
    // Also covers the empty list, where _index is 0 and so is the size; callers must expect null.
    return _index < _animals.size() ? _animals[_index] : nullptr;
}

void AnimalViewerLayer::showNext(float delay) {
    // A positive delay only schedules showNext(0). That call makes the step and, while the slide
    // show runs, schedules the following one, so a single call keeps the show going.
    if (delay > 0) {
        runActionWithDelay(engine::CallFunc::create([this] { showNext(0); }), delay);
        return;
    }
    step(+1);
    if (isSlideshowRunning()) showNext(kSlideshowInterval);
}

// Unlike showNext(), it schedules nothing after its step.
void AnimalViewerLayer::showPrev(float delay) {
    if (delay > 0) {
        runActionWithDelay(engine::CallFunc::create([this] { showPrev(0); }), delay);
        return;
    }
    step(-1);
}

// Only the sign of `offset` counts; the move is always by one animal. Sounds are stopped even when
// the list is empty, and the return after that keeps the modulo from dividing by zero.
void AnimalViewerLayer::step(int offset) {
    stopAnimalAnimation();
    if (_animals.empty()) return;
    size_t count = _animals.size();
    // The index is unsigned, so count is added before 1 is taken away. With 5 animals, back from 0
    // gives (0 + 5 - 1) % 5 = 4, and forward from 4 gives 0.
    _index = offset > 0 ? (_index + 1) % count : (_index + count - 1) % count;
    showAnimalWithAnimation();
    // The favourite state belongs to the animal, so its buttons have to be read anew after each
    // step.
    updateButtons();
}

void AnimalViewerLayer::showAnimalWithAnimation() {
    std::shared_ptr<Animal> animal = getCurrentAnimal();
    std::string file = pictureFileOf(animal);
    _picture->loadTextures(file, file, "");
    // Every picture has the same scale; the title follows the picture's size.
    const engine::Size& size = _picture->getContentSize();
    // In the picture's own units, before its scale: a picture of 648 x 540 puts the title at
    // (64.8, 54). It is set on each load because the error picture has another size.
    _title->setPosition(size.width * 0.1f, size.height * 0.1f);
    _title->setKey(animal ? animal->translationKey : std::string());
    if (!animal) _title->setString("");
    _title->enableOutline(engine::Color4B(0, 0, 0, 255), kTitleOutline);
    playSound();
}

void AnimalViewerLayer::replaceAnimals(std::vector<std::shared_ptr<Animal>> animals) {
    stopAnimalAnimation();
    _animals = std::move(animals);
    // The old index could lie past the end of a shorter list, so it is reset before the current
    // animal is looked up.
    _index = 0;
    showAnimalWithAnimation();
    updateButtons();
}

// --- sound -------------------------------------------------------------------

void AnimalViewerLayer::playSound() {
    auto sounds = SoundManager::shared();
    // Cuts off the name or call still playing or pending, so quick taps and steps do not overlap.
    // This happens even when there is no animal to play.
    sounds->stopAllEffects();
    std::shared_ptr<Animal> animal = getCurrentAnimal();
    if (!animal) return;
    // A language without a recording gives an empty name, and the sequence is still started with
    // the animal's call.
    auto name = animal->soundFiles.find(SettingsManager::shared()->getLanguage());
    std::string spoken = name != animal->soundFiles.end() ? name->second : std::string();
    sounds->playSequence(this, spoken, nameGap(*animal),
                         animal->getRandomAvailableVoiceSoundFileFullPath());
}

// A baby animal gets 4 seconds in English and 2 in a language other than English or Russian; for
// other animals it is 2 everywhere.
float AnimalViewerLayer::nameGapFor(bool baby) {
    LanguageType language = SettingsManager::shared()->getLanguage();
    bool longNames = language == LanguageType::ENGLISH || language == LanguageType::RUSSIAN;
    return baby && longNames ? kLongNameGap : kNameGap;
}

void AnimalViewerLayer::stopAnimalAnimation() {
    // Stops the picture's actions, not the layer's, so a scheduled slide-show advance survives.
    _picture->stopAllActions();
    SoundManager::shared()->stopAllEffects();
}

// --- buttons and toasts ------------------------------------------------------

void AnimalViewerLayer::updateButtons() {
    // Every condition below includes the animal, so without one both halves of each pair are
    // hidden. The lock pair, the arrows and the close button are not touched here.
    std::shared_ptr<Animal> animal = getCurrentAnimal();
    bool favorite = animal && animal->isInFavorites();
    _favorite->setVisible(animal && favorite);
    _notFavorite->setVisible(animal && !favorite);
    bool pronounce = SettingsManager::shared()->isPronounceWordsEnabled();
    _audio->setVisible(animal && pronounce);
    _audioOff->setVisible(animal && !pronounce);
}

void AnimalViewerLayer::setFavorite(bool favorite) {
    if (refuseWhileLocked()) return;
    std::shared_ptr<Animal> animal = getCurrentAnimal();
    if (!animal) return;
    // Must precede updateButtons(), which asks the animal for its state again.
    animal->setInFavorites(favorite);
    updateButtons();
    addToast(favorite ? kAddedKey : kRemovedKey);
}

// Does not go through refuseWhileLocked(), as it is the way to take the lock off.
void AnimalViewerLayer::setChildLock(bool on) {
    _childLock = on;
    _lock->setVisible(on);
    _unlock->setVisible(!on);
    addToast(on ? kLockOnKey : kLockOffKey);
}

bool AnimalViewerLayer::refuseWhileLocked() {
    if (!_childLock) return false;
    addToast(kLockOnKey);
    return true;
}

// Toasts are children of the layer, not of the popup, so they do not take on the popup's scale.
void AnimalViewerLayer::addToast(const char* key) { addChild(Toast::create(key), 3); }

// --- touches and keys --------------------------------------------------------

void AnimalViewerLayer::onSwipe(const engine::Vec2& start, const engine::Vec2& end) {
    if (isClosing() || isSlideshowRunning()) return;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 d = end - start;
    // Both limits are shares of the window. In one of 1000 x 600 a swipe may rise or fall by about
    // 60 and must run more than about 90 sideways; anything else is ignored.
    if (std::abs(d.y) > kSwipeMaxRise * win.height) return;
    if (std::abs(d.x) <= kSwipeMinRun * win.width) return;
    // A finger moving left brings the next animal, one moving right the previous.
    if (d.x < 0)
        showNext(0);
    else
        showPrev(0);
}

void AnimalViewerLayer::onBackKey() {
    // isClosing() is tested first, so the key brings up no lock toast on a popup that is already
    // going away.
    if (isClosing() || refuseWhileLocked()) return;
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    // The close button calls close() directly; only the back key also stops the track.
    sounds->stopTrack();
    close();
}

// --- closing -----------------------------------------------------------------

void AnimalViewerLayer::onClosing() {
    // Cancels the scheduled slide-show step, which could otherwise change the animal and start its
    // sound while the popup closes.
    stopAllActions();
    stopAnimalAnimation();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listeners are removed from the dispatcher before the references are dropped, and the
    // null checks make a second call harmless.
    if (_keyListener) dispatcher->removeEventListener(_keyListener.get());
    if (_swipeListener) dispatcher->removeEventListener(_swipeListener.get());
    _keyListener.reset();
    _swipeListener.reset();
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

}  // namespace Game
