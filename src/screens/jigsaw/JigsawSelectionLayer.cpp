/*
 * Builds the stage of thumbnails and the two mode buttons, and passes the screen's focus back and
 * forth with the puzzle it opens. Focus has no flag of its own: the screen has it exactly while
 * _keyListener is set, and onFocusGained and onFocusLost switch the back key and the idle prompts
 * together. openPuzzle drops the focus before it creates a puzzle, and the puzzle's close callback
 * takes it back. The close button and the back key both go through leave, which silences the
 * sounds before close gives up the focus and lets the popup close.
 */
#include "screens/jigsaw/JigsawSelectionLayer.h"

#include <set>

#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/Ads.h"
#include "screens/jigsaw/JigsawAnimalButton.h"
#include "screens/jigsaw/JigsawAnimalNode.h"
#include "screens/jigsaw/JigsawGameLayer.h"
#include "screens/jigsaw/ModeButton.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
constexpr float kCloseMargin = 10;  // points from the visible window's edges
constexpr float kFirstPromptDelay = 2.0f;
constexpr const char* kNormalModeKey = "Normal Mode";
constexpr const char* kChallengeModeKey = "Challenge Mode";

// x and y give the middle of the thumbnail, as init anchors the buttons at their centres.
struct StagePlace {
    JigsawAnimals animal;
    float x, y;
};
// In the stage group's space, back row first.
constexpr StagePlace kStagePlaces[] = {
    {JigsawAnimals::Giraffe, 560, 500},   {JigsawAnimals::Elephant, 801, 500},
    {JigsawAnimals::Kangaroo, 1022, 500}, {JigsawAnimals::Lion, 408, 275.5f},
    {JigsawAnimals::Monkey, 660, 274},    {JigsawAnimals::Parrot, 929, 264},
    {JigsawAnimals::Rabbit, 1197, 276},
};

// A thumbnail whose puzzles cannot be played is reported once per run.
bool firstReport(JigsawAnimals animal) {
    // Static, so it outlives any one selection screen; insert's second is true only when the
    // animal was not in the set yet.
    static std::set<JigsawAnimals> reported;
    return reported.insert(animal).second;
}

// Both patterns must be playable: if PATTERN1 passes and PATTERN2 fails, the animal is left out as
// a whole. The first failure ends the loop, so its reason is the one logged.
bool checkPuzzles(JigsawAnimals animal) {
    for (JigsawPatterns pattern : {JigsawPatterns::PATTERN1, JigsawPatterns::PATTERN2}) {
        std::string why;
        if (JigsawAnimalNode::isPuzzlePlayable(jigsawPuzzleInfo(animal, pattern), why)) continue;
        if (firstReport(animal))
            engine::log("JigsawSelectionLayer: %s; the %s puzzle is left out", why.c_str(),
                        jigsawCatalogueName(animal));
        return false;
    }
    return true;
}
}  // namespace

JigsawSelectionLayer* JigsawSelectionLayer::create(std::function<void()> onClose) {
    return engine::create<JigsawSelectionLayer>(std::move(onClose));
}

// Covers a screen destroyed without close: the dispatcher was given a plain pointer to this layer
// and must not keep it. After close, the key listener is already null.
JigsawSelectionLayer::~JigsawSelectionLayer() {
    IdleActionDispatcher::shared()->removeListener(this);
    if (_keyListener) _eventDispatcher->removeEventListener(_keyListener.get());
}

bool JigsawSelectionLayer::init(std::function<void()> onClose) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    float gs = ViewSettings::getGuiScale();
    auto textures = TextureManager::shared();

    _background = textures->createSprite(TextureNames::JigsawSelectionBg);
    _background->setScale(gs);
    addChild(_background);
    ScreenLayout::coverWindow(_background);
    const float W = _background->w(), H = _background->h();

    _closeButton =
        IconButton::create(IconButtonType::Close, [this](IconButton*, bool) { leave(); });
    _closeButton->setScale(IconButton::scaleMultiplier());
    _background->addChild(_closeButton);
    ScreenLayout::anchorToWindow(_closeButton, engine::Vec2(1, 1), kCloseMargin);

    auto* stageGroup = engine::Node::create();
    stageGroup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Sprite* stage = textures->createSprite(TextureNames::JigsawStage);
    stage->setPosition(791.5f, 250);
    stageGroup->addChild(stage);
    // The group gets a box from its origin to the stage's right and top edges, so that its 0.5
    // anchor means the middle of that box.
    stageGroup->setContentSize(engine::Size(stage->getRightEdge(), stage->getTopEdge()));
    stageGroup->setPosition(W * 0.41f, H * 0.4f);
    _background->addChild(stageGroup);

    for (const StagePlace& place : kStagePlaces) {
        auto* button = JigsawAnimalButton::create(
            place.animal, [this](JigsawAnimalButton* tapped) { openPuzzle(tapped->getAnimal()); });
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(place.x, place.y);
        // An unplayable animal keeps its thumbnail on the stage and its entry in _animalButtons;
        // its button is just made inert.
        if (!checkPuzzles(place.animal)) button->setInert(true);
        stageGroup->addChild(button);
        _animalButtons.push_back(button);
    }

    _normalModeButton = ModeButton::create(kNormalModeKey, [this] { chooseMode(false); });
    _normalModeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _normalModeButton->setPosition(W * 0.38f, H * 0.2f);
    _background->addChild(_normalModeButton);
    _challengeModeButton = ModeButton::create(kChallengeModeKey, [this] { chooseMode(true); });
    _challengeModeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _challengeModeButton->setPosition(W * 0.62f, H * 0.2f);
    _background->addChild(_challengeModeButton);
    // Agrees with _challenge, which starts false; chooseMode keeps the flag and both buttons in
    // step from here on.
    _normalModeButton->setSelected(true);

    if (!initPopup(_background, std::move(onClose))) return false;
    onFocusGained();
    // A puzzle may be opened within these 2 s, so the focus is checked when the delay ends;
    // otherwise the prompt would talk over the puzzle.
    runActionWithDelay(engine::CallFunc::create([this] {
                           if (hasFocus()) playIdleSoundSequence();
                       }),
                       kFirstPromptDelay);
    return true;
}

// The background goes first, as in init: the close button is its child, so the button's place in
// the window depends on how the background lies.
void JigsawSelectionLayer::layOutForWindow() {
    ScreenLayout::coverWindow(_background);
    PopupLayer::layOutForWindow();
    ScreenLayout::anchorToWindow(_closeButton, engine::Vec2(1, 1), kCloseMargin);
}

void JigsawSelectionLayer::chooseMode(bool challenge) {
    _challenge = challenge;
    _normalModeButton->setSelected(!challenge);
    _challengeModeButton->setSelected(challenge);
}

// Dropping the focus first makes hasFocus() false, so a second tap returns at the guard until the
// puzzle's callback restores it. If no puzzle could be created, the focus is taken back here, or
// the thumbnails and the back key would stay dead.
void JigsawSelectionLayer::openPuzzle(JigsawAnimals animal) {
    if (isClosing() || !hasFocus()) return;  // one puzzle at a time
    onFocusLost();
    JigsawGameLayer* game =
        JigsawGameLayer::create(_challenge, animal, [this] { onFocusGained(); });
    if (game)
        addChild(game);
    else
        onFocusGained();
}

// The way out for the child. close() by itself does not stop the sounds, so a prompt would play on
// over the home screen.
void JigsawSelectionLayer::leave() {
    if (isClosing()) return;
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    close();
}

// The focus goes before the popup starts to close, so neither the back key nor an idle prompt can
// act on a closing screen.
void JigsawSelectionLayer::close() {
    if (isClosing()) return;
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
    onFocusLost();
    PopupLayer::close();
}

// Called by init and by a closing puzzle. The guard keeps a puzzle that ends late from registering
// a closing screen again, and an existing key listener is kept rather than doubled.
void JigsawSelectionLayer::onFocusGained() {
    if (isClosing()) return;
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::KEY_BACK) leave();
        };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
    IdleActionDispatcher::shared()->addListener(this, kIdleLimit);
}

void JigsawSelectionLayer::onFocusLost() {
    // Only the back key and the idle prompts go: the modal touch listener stays, so
    // nothing below this screen reacts while a puzzle is closing over it.
    if (_keyListener) {
        // Removed from the dispatcher while the pointer is still held; the reset then makes
        // hasFocus() false.
        _eventDispatcher->removeEventListener(_keyListener.get());
        _keyListener.reset();
    }
    IdleActionDispatcher::shared()->removeListener(this);
    zq::Ads::shared()->hideBanner(zq::BannerNetworks::AdMob);
}

void JigsawSelectionLayer::playIdleSoundSequence() {
    SoundManager::shared()->playPackEffect(PackEffectNames::AppTapOnAnAnimal);
}

void JigsawSelectionLayer::onIdle(IdleActionDispatcher*) { playIdleSoundSequence(); }

}  // namespace Game
