/*
 * Runs the popup in which one jigsaw is played: corner buttons, an optional countdown, the board,
 * and the endings for a solved puzzle or a lost challenge. _gameState steers it: onFocusGained()
 * sets Playing, a solution or the end of the time sets Finished, and onFocusLost() sets Closing.
 * The clock runs in update() during a challenge only, and the board calls onPuzzleCompletion()
 * when its last piece is placed. Both endings disable the board and close the popup by a delayed
 * action. The buttons and the board are children of the background and use its units, while
 * balloons, stars and the restart flash belong to the layer itself.
 */
#include "screens/jigsaw/JigsawGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/Animal.h"
#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "platform/Ads.h"
#include "screens/jigsaw/AKStar.h"
#include "screens/jigsaw/JigsawAnimalNode.h"
#include "screens/jigsaw/JigsawPiece.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
constexpr float kButtonMargin = 10;  // points from the visible window's edges
constexpr float kPlayDelay = 1.0f, kFirstPromptDelay = 2.0f;
constexpr float kTimeOutCloseDelay = 3.0f;
constexpr float kEffectsDelay = 0.1f, kAnnouncementDelay = 3.0f, kCompletionCloseDelay = 9.0f;
constexpr float kTimerFontSize = 60, kTitleFontSize = 65;
constexpr float kRestartFlashTime = 0.5f;
constexpr int kBalloonCount = 10, kStarCount = 30;
// How many consecutive PackEffectNames each random draw covers, counted from the first name used
// at the draw. Reordering that enum or adding to it can make these ranges wrong.
constexpr int kNegativeLines = 10, kPraiseLines = 18, kIdleLines = 4;
const std::string kStarsSchedule = "jigsaw_stars";

// The pattern of the last puzzle opened in this run (PATTERN1 before the first).
int lastPatternChosen = 0;

float random01() { return float(lrand48()) / 2147483648.0f; }
// One of 0.0, 0.1, ... 0.9.
float rnd() { return float(lrand48() % 10) / 10.0f; }

engine::Label* outlinedLabel(const std::string& text, float size) {
    auto* label = engine::Label::createWithSystemFont(
        text, TextureManager::shared()->getSystemFontName(SystemFontNames::Default), size,
        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B::BLACK, 2);
    return label;
}

// Scales `node` so that it is `height` high.
void scaleToHeight(engine::Node* node, float height) {
    // A node without height keeps its scale, which avoids a division by zero.
    if (node->h() > 0) node->setScale(height / node->h());
}
}  // namespace

JigsawGameLayer* JigsawGameLayer::create(bool challenge, JigsawAnimals animal,
                                         std::function<void()> onClose) {
    return engine::create<JigsawGameLayer>(challenge, animal, std::move(onClose));
}

// Covers a layer that goes away without close(), as the idle dispatcher and the key listener both
// refer to `this`.
JigsawGameLayer::~JigsawGameLayer() {
    IdleActionDispatcher::shared()->removeListener(this);
    if (_keyListener) _eventDispatcher->removeEventListener(_keyListener.get());
}

// Minutes, seconds and hundredths: 83.456 seconds become t = 83456 and read "01:23:45". Time at or
// below zero gives "00:00:00", so the last step of a countdown never shows a negative value.
// Minutes wrap at 60.
std::string JigsawGameLayer::timerText(float seconds) {
    long t = seconds > 0 ? long(seconds * 1000.0f) : 0;
    char text[16];
    snprintf(text, sizeof text, "%02ld:%02ld:%02ld", (t / 60000) % 60, (t / 1000) % 60,
             (t % 1000) / 10);
    return text;
}

bool JigsawGameLayer::init(bool challenge, JigsawAnimals animal, std::function<void()> onClose) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    _animal = animal;
    _challenge = challenge;
    _catalogueAnimal = AnimalsManager::shared()->getAnimalByName(jigsawCatalogueName(animal));

    float gs = ViewSettings::getGuiScale();
    _background = TextureManager::shared()->createSprite(TextureNames::JigsawBg);
    _background->setScale(gs);
    addChild(_background);
    ScreenLayout::coverWindow(_background);

    auto place = [&](IconButton* button, engine::Vec2 corner) {
        button->setScale(IconButton::scaleMultiplier());
        _background->addChild(button);
        ScreenLayout::anchorToWindow(button, corner, kButtonMargin);
        // Each button is kept with its corner so that layOutForWindow() can anchor it again when
        // the window changes.
        _corners.emplace_back(button, corner);
    };
    auto* closeButton = IconButton::create(IconButtonType::Close, [this](IconButton*, bool) {
        stopSounds();
        close();
    });
    place(closeButton, engine::Vec2(1, 1));
    auto* restartButton =
        IconButton::create(IconButtonType::Replay, [this](IconButton*, bool) { restart(); });
    place(restartButton, engine::Vec2(0, 1));
    // The two hint buttons share one corner, and each shows the present state: pressing the "on"
    // button turns hints off and the other way round. setHints() swaps them. A challenge starts
    // with both hidden.
    _hintOnButton =
        IconButton::create(IconButtonType::HintOn, [this](IconButton*, bool) { setHints(false); });
    place(_hintOnButton, engine::Vec2(0, 0));
    _hintOnButton->setVisible(false);
    _hintOffButton =
        IconButton::create(IconButtonType::HintOff, [this](IconButton*, bool) { setHints(true); });
    place(_hintOffButton, engine::Vec2(0, 0));
    _hintOffButton->setVisible(!challenge);

    // Must come after the buttons are placed, because buttonBoxes() collects their boxes from the
    // background's children for the new board.
    loadAnimal();

    _remainingTime = _timeLimit;
    _timerLabel = outlinedLabel(timerText(_remainingTime), kTimerFontSize);
    _timerLabel->setReusesGlyphs(true);  // it changes every frame of a challenge
    _timerLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    _timerLabel->setPosition(_background->w() / 2, _background->h() - 20);
    _timerLabel->setLocalZOrder(1);
    _timerLabel->setVisible(challenge);
    _background->addChild(_timerLabel);

    if (!initPopup(_background, std::move(onClose))) return false;
    onFocusGained();
    // The clock starts one second after opening, and not at all if the popup has left the Playing
    // state by then.
    runActionWithDelay(engine::CallFunc::create([this] {
                           if (_gameState == Playing) scheduleUpdate();
                       }),
                       kPlayDelay);
    runActionWithDelay(engine::CallFunc::create([this] { playIdleSoundSequence(); }),
                       kFirstPromptDelay);
    return true;
}

// Builds a board for the current animal and replaces the one before, if there is one.
void JigsawGameLayer::loadAnimal() {
    int pattern = 0;
    // Draws again until the pattern differs from the last one. With two patterns they therefore
    // alternate: from the starting value 0, the first puzzle of a run gets 1, the next one 0. With
    // a single pattern this loop would never end.
    do {
        pattern = int(lrand48() % 2);
    } while (pattern == lastPatternChosen);
    lastPatternChosen = pattern;

    if (_board) {
        _board->removeFromParent();
        _board = nullptr;
    }
    engine::Size board = boardSize();
    _board =
        JigsawAnimalNode::create(_animal, JigsawPatterns(pattern), board, this, buttonBoxes(board));
    // Without a board the popup still opens, which is why the other methods test _board before
    // using it.
    if (!_board) return;
    _board->setPosition(_background->w() / 2, _background->h() / 2);
    _background->addChild(_board);
}

// In the background's units: the window's width is divided by the GUI scale, so a window 1000 wide
// at scale 0.5 gives a board 2000 wide. The height is the background's own.
engine::Size JigsawGameLayer::boardSize() const {
    float gs = ViewSettings::getGuiScale();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / gs, _background->h()};
}

// Both spaces have the same height, so only x is shifted: with a background 1200 wide and a board
// 1000 wide, a button at x = 110 comes out at 10. Hidden buttons are included, so the boxes do not
// depend on which hint button is showing.
std::vector<engine::Rect> JigsawGameLayer::buttonBoxes(const engine::Size& board) const {
    // The corner buttons, from the background's space into the board's (centred on it).
    std::vector<engine::Rect> buttons;
    for (engine::Node* child : _background->getChildren())
        if (dynamic_cast<IconButton*>(child)) {
            engine::Rect box = child->getBoundingBox();
            box.origin.x -= (_background->w() - board.width) / 2;
            buttons.push_back(box);
        }
    return buttons;
}

// The order matters: the background is fitted first because the buttons and the board lie on it,
// and the buttons must be in their new corners before buttonBoxes() reads them.
void JigsawGameLayer::layOutForWindow() {
    ScreenLayout::coverWindow(_background);
    PopupLayer::layOutForWindow();
    for (const auto& [button, corner] : _corners)
        ScreenLayout::anchorToWindow(button, corner, kButtonMargin);
    if (!_board) return;
    engine::Size board = boardSize();
    _board->fitToBoard(board, buttonBoxes(board));
    _board->setPosition(_background->w() / 2, _background->h() / 2);
}

// Uses the same condition as update(): zero while the clock counts, forever when update() would
// have nothing to do. Change the two together.
float JigsawGameLayer::getUpdateIdleTime() const {
    return _gameState == Playing && _challenge ? 0 : engine::Scheduler::kForever;
}

// onTimeOut() leaves the Playing state, so the time can run out only once.
void JigsawGameLayer::update(float dt) {
    if (_gameState != Playing || !_challenge) return;
    _remainingTime -= dt;
    _timerLabel->setString(timerText(_remainingTime));
    if (_remainingTime <= 0) onTimeOut();
}

void JigsawGameLayer::onTimeOut() {
    IdleActionDispatcher::shared()->onUserInteraction();
    _timerLabel->setString("00:00:00");
    _gameState = Finished;
    // A piece still in the hand is not dropped here, but a disabled board sends it back to its
    // slot when the finger lifts, even right over its place.
    if (_board) _board->setEnabled(false);
    auto sounds = SoundManager::shared();
    sounds->playEffect(sounds->getPackEffectFileName(PackEffectNames(
        int(PackEffectNames::NegativeGiveItAnotherTry) + int(lrand48() % kNegativeLines))));
    runActionWithDelay(engine::CallFunc::create([this] {
                           stopSounds();
                           close();
                       }),
                       kTimeOutCloseDelay);
}

// Called by the board from inside its touch handling, so the effects and the closing are put off
// to actions. A puzzle that is already finished or closing is ignored.
void JigsawGameLayer::onPuzzleCompletion() {
    if (_gameState == Finished || _gameState == Closing) return;
    IdleActionDispatcher::shared()->onUserInteraction();
    _gameState = Finished;
    if (_board) _board->setEnabled(false);
    // The three delays all start now and do not add up: effects after 0.1 seconds, the
    // announcement after 3, closing after 9. If the player closes the popup earlier, the close()
    // in the last one finds isClosing() set and returns.
    runActionWithDelay(engine::CallFunc::create([this] { showCompletionEffects(); }),
                       kEffectsDelay);
    runActionWithDelay(engine::CallFunc::create([this] { announce(); }), kAnnouncementDelay);
    runActionWithDelay(engine::CallFunc::create([this] {
                           stopSounds();
                           close();
                       }),
                       kCompletionCloseDelay);
}

void JigsawGameLayer::showCompletionEffects() {
    if (random01() > 0.5f)
        showBalloons();
    else
        showStars();
    SoundManager::shared()->playEffect(EffectNames::LevelClapping);
}

void JigsawGameLayer::showBalloons() {
    const engine::Size& size = getContentSize();
    // One flight time for all the balloons, from 1 to 1.45 seconds.
    float travel = rnd() * 0.5f + 1;
    for (int i = 0; i < kBalloonCount; ++i) {
        engine::Sprite* balloon =
            TextureManager::shared()->createSprite(TextureNames::EffectBalloonPink);
        scaleToHeight(balloon, size.height * (rnd() * 0.05f + 0.15f));
        float height = balloon->sh(), width = balloon->sw();
        // Launched anywhere along the bottom with the whole balloon inside the window.
        balloon->setPosition(width / 2 + rnd() * std::max(0.0f, size.width - width), -height / 2);
        addChild(balloon);
        // Starts are 0.2 seconds apart plus up to 0.18 at random, so the balloons leave in order
        // and the last one goes after 1.8 to 1.98 seconds.
        float delay = i * 0.2f + rnd() * 0.2f;
        // The flight ends with the balloon's centre between 0.5 and 0.95 of its height below the
        // upper edge, so it bursts while fully in view.
        engine::Vec2 top(balloon->getPositionX(), size.height - height * (rnd() * 0.5f + 0.5f));
        // The sequence runs on the balloon itself, so the balloon still exists when the callback
        // is given its pointer.
        balloon->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::EaseIn::create(engine::MoveTo::create(travel, top), 1.5f),
            engine::CallFunc::create([this, balloon] { showBalloonBlast(balloon); }),
        }));
    }
}

void JigsawGameLayer::showBalloonBlast(engine::Node* balloon) {
    engine::Sprite* burst =
        TextureManager::shared()->createSprite(TextureNames::EffectBalloonPinkBlast);
    burst->setPosition(balloon->getPosition());
    burst->setScale(balloon->getScaleX(), balloon->getScaleY());
    addChild(burst);
    // Read before the balloon is removed, since removal can free it; the balloon must not be used
    // after that.
    float scale = balloon->getScaleX();
    balloon->removeFromParent();
    burst->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, scale * 1.5f),
        engine::RemoveSelf::create(),
    }));
    SoundManager::shared()->playEffect(EffectNames::LevelBalloonBlast);
}

// Shoots the stars up from below the middle of the lower edge. Velocity and gravity are amounts
// per updateStars() call and not per second. The slowest star starts at 0.05 of the height and
// loses 0.002 each call, so it turns after 25 calls, having risen about 0.65 of the height.
void JigsawGameLayer::showStars() {
    const engine::Size& size = getContentSize();
    _starGravity = size.height * 0.002f;
    std::string file =
        TextureManager::shared()->getTextureFileName(TextureNames::EffectStarYellow1);
    for (int i = 0; i < kStarCount; ++i) {
        AKStar* star = AKStar::create(file);
        if (!star) continue;
        scaleToHeight(star, size.height * (rnd() * 0.03f + 0.05f));
        star->setPosition(size.width / 2, -size.height * 0.3f * rnd());
        star->velocity = engine::Vec2((rnd() - 0.5f) * size.width * 0.04f,
                                      size.height * (rnd() * 0.025f + 0.05f));
        addChild(star);
        // updateStars() touches every entry, so a star taken off the layer has to leave this list
        // too.
        _stars.push_back(star);
    }
    // A second schedule under the same key is avoided; the interval of 0 runs the update every
    // frame.
    if (!isScheduled(kStarsSchedule))
        schedule([this](float dt) { updateStars(dt); }, 0, kStarsSchedule);
}

void JigsawGameLayer::updateStars(float) {
    for (AKStar* star : _stars) {
        star->setPosition(star->getPosition() + star->velocity);
        star->velocity.y -= _starGravity;
        star->setRotation(star->getRotation() + 10);
    }
}

// An animal that was not found in the catalogue gets neither title nor speech. The title starts
// transparent and fades in after 1.5 seconds; with titles switched off it is still created but
// stays invisible.
void JigsawGameLayer::announce() {
    if (!_catalogueAnimal) return;
    auto texts = zq::localized::shared();
    auto* title = outlinedLabel(texts->getLocString(_catalogueAnimal->translationKey.c_str()),
                                kTitleFontSize);
    title->setPosition(_background->w() / 2, _background->h() * 0.2f);
    title->setOpacity(0);
    title->setVisible(SettingsManager::shared()->isShowTitlesEnabled());
    _background->addChild(title, 1);
    title->runActionWithDelay(engine::FadeIn::create(0.2f), 1.5f);

    // Cuts off whatever is still playing, the clapping included, before the spoken sequence
    // starts.
    stopSounds();
    auto sounds = SoundManager::shared();
    std::string praise = sounds->getPackEffectFileName(
        PackEffectNames(int(PackEffectNames::PositiveGood) + int(lrand48() % kPraiseLines)));
    // An animal without a recording of its name in this language is named in English.
    std::string name;
    // An entry with an empty file name counts as missing, just like no entry, and leads to the
    // English one. If that is missing too, the empty name is passed on to the sequence.
    auto spoken = _catalogueAnimal->soundFiles.find(SettingsManager::shared()->getLanguage());
    if (spoken != _catalogueAnimal->soundFiles.end()) name = spoken->second;
    if (name.empty()) {
        auto english = _catalogueAnimal->soundFiles.find(LanguageType::ENGLISH);
        if (english != _catalogueAnimal->soundFiles.end()) name = english->second;
    }
    sounds->playSequence(this, praise, 1.5f, name, 1.5f,
                         _catalogueAnimal->getRandomAvailableVoiceSoundFileFullPath());
}

// Starts the same puzzle over with the same cut; only the order of the pieces changes. The held
// piece is let go first, so the finger can't go on dragging a piece that has been given a new
// slot. The placed marks must be cleared before arrangeFreePieces(), which gives slots to unplaced
// pieces only.
void JigsawGameLayer::restart() {
    stopSounds();
    if (_board) {
        _board->releaseHeldPiece();
        for (JigsawPiece* piece : _board->getPieces()) piece->setPlaced(false);
        _board->arrangeFreePieces();
    }
    _remainingTime = _timeLimit;
    _timerLabel->setString(timerText(_remainingTime));
    IdleActionDispatcher::shared()->onUserInteraction();
    auto* flash = engine::LayerColor::create(engine::Color4B::WHITE);
    addChild(flash, 10);
    flash->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kRestartFlashTime), engine::RemoveSelf::create()}));
}

// A piece already in the hand is not affected: the board reads the setting when a piece is picked
// up, so a shadow appears or stays away from the next pick on.
void JigsawGameLayer::setHints(bool on) {
    if (_board) _board->setHints(on);
    _hintOffButton->setVisible(!on);
    _hintOnButton->setVisible(on);
    IdleActionDispatcher::shared()->onUserInteraction();
}

void JigsawGameLayer::playIdleSoundSequence() {
    SoundManager::shared()->playPackEffect(PackEffectNames(
        int(PackEffectNames::JigsawArrangeThePiecesToSeeTheAnimal) + int(lrand48() % kIdleLines)));
}

void JigsawGameLayer::onIdle(IdleActionDispatcher*) { playIdleSoundSequence(); }

// init() calls this once the popup is set up. The key listener is created only if there is none,
// so a repeated call does not react to the back key twice.
void JigsawGameLayer::onFocusGained() {
    _gameState = Playing;
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key != engine::KeyCode::KEY_BACK || isClosing()) return;
            stopSounds();
            close();
        };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
    IdleActionDispatcher::shared()->addListener(this, kIdleLimit);
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

// Entering Closing stops the countdown and makes a late onPuzzleCompletion() return without
// effect. The key listener's pointer is reset so that a later onFocusGained() creates a new one.
void JigsawGameLayer::onFocusLost() {
    _gameState = Closing;
    // The modal touch listener stays: until it is gone the layer still shields the
    // selection below.
    if (_keyListener) {
        _eventDispatcher->removeEventListener(_keyListener.get());
        _keyListener.reset();
    }
    IdleActionDispatcher::shared()->removeListener(this);
}

// Reached from the close button, the back key and both delayed endings, so a call made while the
// popup is already closing does nothing. The held piece is sent home, which also takes its shadow
// off the board. Sounds are not stopped here; each of those callers runs stopSounds() first.
void JigsawGameLayer::close() {
    if (isClosing()) return;
    onFocusLost();
    if (_board) _board->releaseHeldPiece();
    PopupLayer::close();
}

void JigsawGameLayer::stopSounds() {
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
}

}  // namespace Game
