/*
 * Runs one level of a quiz from its setup to its replacement by the next level. initQuiz builds
 * the background, the controls and the cards, asks the question through the subclass and enables
 * the cards after a delay. Places are kept as fractions of the window, turned into background
 * points by toBackground, so that layOutForWindow can work them out again. A tap goes through
 * onCardTap to a wrong or a right answer, and the right one sets _answered and schedules
 * goToNextLevel. Both ways of leaving meet in close, where _closed lets the first call through.
 */
#include "screens/quiz/QuizLayer.h"

#include <algorithm>
#include <cstdlib>

#include "content/Animal.h"
#include "core/IdleActionDispatcher.h"
#include "core/LocLabel.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/Ads.h"
#include "screens/quiz/AnimalCard.h"
#include "screens/quiz/QuizPool.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
constexpr float kButtonMargin = 10;  // points from the window's edges
constexpr float kCardGap = 2;        // points kept between cards and controls
constexpr uint8_t kWrongOpacity = 50;
constexpr float kFadeTime = 1;
constexpr float kFlightTime = 1, kFlightScale = 1.4f;
constexpr float kTitleSize = 65, kTitleDelay = 1.5f, kTitleFade = 0.2f;
constexpr int kTitleOutline = 2;
// These count runs of consecutive PackEffectNames values, starting at NegativeGiveItAnotherTry and
// PositiveGood. They must change with the enum, or a random pick could land outside its run.
constexpr int kNegativeLines = 10, kPositiveLines = 18;
}  // namespace

// --- creation and layout

QuizLayer::QuizLayer() { SoundManager::shared()->onMinigameSceneStart(); }

// On a change of level the next layer is constructed before this one goes, so SoundManager hears
// start, start, end rather than start, end, start.
QuizLayer::~QuizLayer() {
    IdleActionDispatcher::shared()->removeListener(this);
    SoundManager::shared()->onMinigameSceneEnd();
    // Each level shows new pictures: without this a long game would keep every
    // picture of the catalogue decoded. The cards hold this level's pictures, so
    // they go first; the next level's cards already hold theirs.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool QuizLayer::initQuiz(int& level, bool fromHouse, std::function<void()> onClose,
                         const Setup& setup) {
    _setup = setup;
    // `level` is the subclass's static counter, which outlives the layers: the house resets it to
    // 0, the next layers make it 1, 2 and so on. _level keeps this layer's own value.
    level = fromHouse ? 0 : level + 1;
    _level = level;
    // A copy for the next level to inherit; the popup gets the original below.
    _onClose = onClose;
    float g = ViewSettings::getGuiScale();

    _background =
        engine::Sprite::create(TextureManager::shared()->getTextureFileName(setup.background));
    if (!_background || !initPopup(_background, std::move(onClose))) return false;
    if (!fromHouse) openAtOnce();
    addChild(_background);
    ScreenLayout::coverWindow(_background);
    IdleActionDispatcher::shared()->addListener(this, setup.idleLimit);

    // Buttons and controls come before the cards, because arrangeCards treats the boxes in
    // _controls as obstacles.
    addButtons(g);
    const QuizLevel& row = QuizLevel::forLevel(*setup.table, _level);
    // arrangeCards reads the row again on every window change, so it must outlive this layer.
    _row = &row;
    addControls(row, g);
    placeCards(row);
    engine::log("%s: level %d, %zu cards, the target is %s", setup.writer, _level, _cards.size(),
                _target ? _target->name.c_str() : "none");

    // Without animals there is no question, but the layer stays open and its buttons still work.
    if (_target) playInitialSequence(fromHouse);
    runActionWithDelay(engine::CallFunc::create([this] { enableCards(); }), setup.enableDelay);

    // The back key is not among the controls that a right answer disables, so it still closes the
    // quiz during the praise.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::KEY_BACK) return;
        stopSounds();
        close(false);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void QuizLayer::addButtons(float g) {
    (void)g;
    auto* closeButton = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) {
        stopSounds();
        close(false);
    });
    closeButton->setScale(IconButton::scaleMultiplier());
    closeButton->setAnchorPoint(engine::Vec2(1, 1));
    // The share is passed as a function, not a value: the margin is a fixed number of points, so
    // its fraction changes with the window. The button's anchor is the same corner, so its outer
    // corner sits on that point.
    addControl(closeButton, [this] { return windowShare(engine::Vec2(1, 1)); });

    // Replay moves on to a new level with new cards; it does not repeat this one.
    auto* replayButton =
        IconButton::create(IconButtonType::Replay, [this](IconButton*, bool) { goToNextLevel(); });
    replayButton->setScale(IconButton::scaleMultiplier());
    replayButton->setAnchorPoint(engine::Vec2(0, 0));
    addControl(replayButton, [this] { return windowShare(engine::Vec2(0, 0)); });
}

// _controls and _controlShares run in parallel: the control at index i is placed by the share at
// index i, so they must grow together.
void QuizLayer::addControl(engine::Widget* control, std::function<engine::Vec2()> share) {
    control->setCascadeOpacityEnabled(true);  // so that it fades with its images
    control->setPosition(toBackground(share()));
    _background->addChild(control);
    _controls.push_back(control);
    _controlShares.push_back(std::move(share));
}

// The cards come last, as their fit is measured against the controls' new places.
void QuizLayer::layOutForWindow() {
    ScreenLayout::coverWindow(_background);
    PopupLayer::layOutForWindow();
    for (size_t i = 0; i < _controls.size(); ++i)
        _controls[i]->setPosition(toBackground(_controlShares[i]()));
    arrangeCards();
}

engine::Vec2 QuizLayer::windowShare(const engine::Vec2& corner) const {
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 point = ScreenLayout::anchorPoint(corner, kButtonMargin);
    // For example, a point at x = 990 in a window 1000 wide gives 0.99.
    return engine::Vec2(point.x / win.width, point.y / win.height);
}

engine::Vec2 QuizLayer::toBackground(const engine::Vec2& fraction) const {
    // From the background's place once open (centred, scale g), whatever its
    // opening animation shows now.
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Size size = _background->getContentSize();
    float g = ViewSettings::getGuiScale();
    // Measured from the window's middle, unscaled, then counted from the background's middle. With
    // a window 1000 wide, g = 0.5 and a background 2400 wide, 0.75 gives (750 - 500) / 0.5 + 1200
    // = 1700.
    return engine::Vec2((win.width * fraction.x - win.width / 2) / g + size.width / 2,
                        (win.height * fraction.y - win.height / 2) / g + size.height / 2);
}

void QuizLayer::placeCards(const QuizLevel& row) {
    std::vector<std::shared_ptr<Animal>> pool = QuizPool::shuffled();
    // The scarcest of the three decides: 7 cards wanted, 7 centres and 5 animals make 5 cards.
    size_t count = std::min({size_t(row.cards), row.centres.size(), pool.size()});
    if (count < size_t(row.cards))
        engine::log("%s: the catalogue has %zu animals for %d cards", _setup.writer, pool.size(),
                    row.cards);
    if (count == 0) return;
    // Drawn from the first `count` animals, the ones cards are made for, not from the whole pool.
    _target = pool[size_t(lrand48() % long(count))];

    // The pictures are chosen first, in the cards' order, and decoded side by side
    // on the texture cache's workers and this thread, rather than one after another.
    std::vector<std::string> pictures;
    for (size_t i = 0; i < count; ++i)
        pictures.push_back(pool[i]->getRandomAvailableImageFileFullPath());
    engine::TextureCache::getInstance()->prepareImages(pictures);
    for (size_t i = 0; i < count; ++i) {
        auto* card = AnimalCard::create(
            pool[i],
            [this](const std::shared_ptr<Animal>& animal, AnimalCard* tapped) {
                onCardTap(animal, tapped);
            },
            pictures[i]);
        if (card) _cards.push_back(card);
    }
    if (_cards.empty()) return;
    arrangeCards();
    for (AnimalCard* card : _cards) _background->addChild(card);
}

// Fits the cards in window points, then places them in background points. It is safe to call again
// at any time: it starts from the row, not from the cards' present places.
void QuizLayer::arrangeCards() {
    if (_cards.empty() || !_row) return;
    const QuizLevel& row = *_row;
    float g = ViewSettings::getGuiScale();
    // Cards stay clear of each other and of the controls in any window shape.
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Size framed = _cards.front()->getFramedSize();
    // The first card stands for the whole set. A picture 200 wide with its frame is 206; at
    // cardScale 0.5 and g 0.5 it takes 51.5 points of the window.
    engine::Size card(framed.width * row.cardScale * g, framed.height * row.cardScale * g);
    std::vector<engine::Vec2> centres;
    for (size_t i = 0; i < _cards.size(); ++i)
        centres.emplace_back(row.centres[i].x * win.width, row.centres[i].y * win.height);
    std::vector<engine::Rect> obstacles;
    engine::Size bg = _background->getContentSize();
    for (engine::Widget* control : _controls) {
        engine::Rect box = control->getBoundingBox();
        // The reverse of toBackground: with the same numbers as there, 1700 becomes (1700 - 1200)
        // * 0.5 + 500 = 750.
        obstacles.emplace_back((box.origin.x - bg.width / 2) * g + win.width / 2,
                               (box.origin.y - bg.height / 2) * g + win.height / 2,
                               box.size.width * g, box.size.height * g);
    }
    // One factor for the whole set, so the cards keep equal sizes.
    _cardFit = cardFit(card, centres, obstacles, win, kCardGap * g);

    for (size_t i = 0; i < _cards.size(); ++i) {
        // The right card, once answered, flies to the middle at its own scale.
        if (_answered && _cards[i]->getLocalZOrder() > 0) continue;
        // g is left out, since the cards are children of the background, which carries it. The
        // centres stay where the row puts them; only the size gives way.
        _cards[i]->setScale(row.cardScale * _cardFit);
        _cards[i]->setPosition(toBackground(row.centres[i]));
    }
}

void QuizLayer::enableCards() {
    if (_answered) return;
    for (AnimalCard* card : _cards) card->setEnabled(true);
}

void QuizLayer::stopSounds() {
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
}

// The recording of the name in the current language, or an empty string when there is no target or
// no such recording.
std::string QuizLayer::targetName() const {
    if (!_target) return "";
    auto line = _target->soundFiles.find(SettingsManager::shared()->getLanguage());
    return line == _target->soundFiles.end() ? "" : line->second;
}

std::string QuizLayer::targetCall() const {
    return _target ? _target->getRandomAvailableVoiceSoundFileFullPath() : "";
}

bool QuizLayer::isArabic() const {
    return SettingsManager::shared()->getLanguage() == LanguageType::ARABIC;
}

// --- answers

void QuizLayer::onCardTap(const std::shared_ptr<Animal>& animal, AnimalCard* card) {
    // _closed matters because a quiz that closes with its animation still shows its cards. Animals
    // are matched by name, not by pointer.
    if (_answered || _closed || !_target || !animal) return;
    if (animal->name != _target->name)
        onWrongCard(card);
    else
        onRightCard(card);
}

// The level goes on: _answered stays false and the other cards stay enabled, while this one cannot
// be tapped again.
void QuizLayer::onWrongCard(AnimalCard* card) {
    stopSounds();
    card->setEnabled(false);
    card->setOpacity(kWrongOpacity);
    auto line = PackEffectNames(int(PackEffectNames::NegativeGiveItAnotherTry) +
                                int(lrand48() % kNegativeLines));
    SoundManager::shared()->playPackEffect(line);
}

// _answered is set first: from here on taps are ignored, enableCards does nothing and arrangeCards
// leaves the flying card alone.
void QuizLayer::onRightCard(AnimalCard* card) {
    _answered = true;
    for (AnimalCard* other : _cards) {
        other->setEnabled(false);
        if (other != card) other->runAction(engine::FadeOut::create(kFadeTime));
    }
    // Disabled as well as faded, so that an invisible replay button cannot skip the praise.
    for (engine::Widget* control : _controls) {
        control->setEnabled(false);
        control->runAction(engine::FadeOut::create(kFadeTime));
    }
    // Over the fading cards on its way to the centre.
    card->setLocalZOrder(1);
    engine::Size bg = _background->getContentSize();
    auto* flight = engine::Spawn::create({
        engine::MoveTo::create(kFlightTime, engine::Vec2(bg.width / 2, bg.height / 2)),
        engine::ScaleTo::create(kFlightTime, kFlightScale),
    });
    if (_setup.flightDelay > 0)
        card->runActionWithDelay(flight, _setup.flightDelay);
    else
        card->runAction(flight);
    showTitle();

    stopSounds();
    // PositiveGood plus 0 to 17.
    auto praise =
        PackEffectNames(int(PackEffectNames::PositiveGood) + int(lrand48() % kPositiveLines));
    playPraise(SoundManager::shared()->getPackEffectFileName(praise));
    // Runs as an action of this layer, so closing the quiz during the praise cancels it through
    // stopAnswering.
    runActionWithDelay(engine::CallFunc::create([this] { goToNextLevel(); }),
                       _setup.nextLevelDelay);
}

void QuizLayer::showTitle() {
    if (!SettingsManager::shared()->isShowTitlesEnabled()) return;
    std::string font = TextureManager::shared()->getSystemFontName(SystemFontNames::Default);
    auto* title = LocLabel::createWithSystemFont(_target->translationKey, font, kTitleSize);
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->enableOutline(engine::Color4B(0, 0, 0, 255), kTitleOutline);
    title->setAlignment(engine::TextHAlignment::CENTER);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Size bg = _background->getContentSize();
    title->setPosition(bg.width * 0.5f, bg.height * 0.2f);
    title->setOpacity(0);
    // Above the right card, which was raised to 1. The title starts transparent and fades in after
    // 1.5 s, when an undelayed flight of 1 s is over.
    _background->addChild(title, 2);
    title->runActionWithDelay(engine::FadeIn::create(kTitleFade), kTitleDelay);
}

// Reached from the replay button and from the delay after a right answer. The next level is added
// at the same z-order before this one is removed, so the screen below does not show in between. It
// inherits the close callback.
void QuizLayer::goToNextLevel() {
    if (_closed) return;
    stopSounds();
    engine::Node* parent = getParent();
    if (!parent) return;
    QuizLayer* next = createNextLevel(_onClose);
    if (!next) {
        close(false);  // no level to follow: back to the town rather than locked houses
        return;
    }
    parent->addChild(next, getLocalZOrder());
    // May release the last reference to this layer, so no member may be used after it.
    close(true);
}

// --- closing

void QuizLayer::stopAnswering() {
    // Cancels a pending enableCards or goToNextLevel, which would otherwise still fire while the
    // popup closes. The `true` below takes the listeners of the children too, so cards and buttons
    // go deaf with the layer.
    stopAllActions();
    _eventDispatcher->removeEventListenersForTarget(this, true);
    IdleActionDispatcher::shared()->removeListener(this);
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

// True when the next level has taken over: the layer just leaves its parent. False closes it as a
// popup. _closed is set before anything else, so a second call does nothing.
void QuizLayer::close(bool immediately) {
    if (_closed) return;
    _closed = true;
    stopAnswering();
    if (immediately)
        removeFromParent();
    else
        PopupLayer::close();
}

// Also covers a layer removed from the scene without close, which would otherwise still get idle
// calls.
void QuizLayer::onExit() {
    IdleActionDispatcher::shared()->removeListener(this);
    PopupLayer::onExit();
}

}  // namespace Game
