/*
 * Turns a tap on a house into a screen, from the first touch to the return to the town.
 * onTouchEnded accepts the tap, locks the houses with houseActionInProgress, silences the home
 * screen and calls runHouseAction, which shields the screen, speaks the house's name and has
 * pictures decoded meanwhile. After _delay, openHouse runs at once or when waitForContent sees the
 * content arrive, and opens a child screen or replaces the scene. A child screen gets the callback
 * of makeCloseCallback, which undoes what onTouchEnded did; where no screen opens, the callback is
 * called directly, or the town would stay locked and silent.
 */
#include "screens/home/HouseButton.h"

#include <memory>
#include <optional>

#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/ContentArrival.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/AnimalFunSelectionLayer.h"
#include "screens/browsing/AnimalGroupLayer.h"
#include "screens/browsing/FavoritesLayer.h"
#include "screens/browsing/SoundboardLayer.h"
#include "screens/home/HomeScene.h"
#include "screens/home/TownMapLayer.h"
#include "screens/jigsaw/JigsawSelectionLayer.h"
#include "screens/quiz/FindGameLayer.h"
#include "screens/quiz/IdentifyGameLayer.h"
#include "ui/ModalLayer.h"
#include "ui/Spinwheel.h"
#include "ui/ViewSettings.h"
#include "ui/WarningMessageBox.h"

namespace Game {

// Shared by all houses, not held per button, so a second finger cannot open another house while
// one is opening. It also outlives a home scene: left set, it would lock the houses of the next
// one.
bool HouseButton::houseActionInProgress = false;

namespace {
constexpr const char* kAnimalFunFolder = "animations/home_screen/animal_fun_house/";
constexpr const char* kNoFavoritesText = "You have no favorite animals.";

struct AnimalFunSkeleton {
    const char* name;
    const char* animation;
};
// home.json first: its bounds give the house its size.
constexpr AnimalFunSkeleton kAnimalFunSkeletons[] = {
    {"home", "animation"},
    {"light", "animation"},
    {"monkey", "Default"},
};
const engine::Vec2 kAnimalFunSkeletonPosition(-50, -200);
constexpr float kAnimalFunSizingStep = 0.1f;

// The folders of the pictures of the screen a house opens, decoded while the
// house speaks its name.
std::vector<std::string> screenFoldersOf(HouseType type) {
    switch (type) {
        case HouseType::IdentifyGame:
        case HouseType::FindGame:
            return {"textures/games_house_screen/"};
        case HouseType::Soundboard:
            return {"textures/soundboard_screen/",
                    "textures/soundboard_screen/image_frame/",
                    "textures/soundboard_screen/thumbnails/",
                    "textures/animals/thumbnails/animals/",
                    "textures/animals/thumbnails/animal_babies/",
                    "textures/animals/thumbnails/birds/",
                    "textures/animals/thumbnails/insects/",
                    "textures/animals/thumbnails/reptiles/",
                    "textures/animals/thumbnails/sea_animals/"};
        case HouseType::Jigsaw:
            return {"textures/jigsaw_screen/", "textures/animal_fun_screen/animalfunbg_elephant"};
        // The six group houses and Favorites land here; AnimalFun prepares its pictures elsewhere
        // and does not get this far.
        default:
            return {"textures/animal_group_screen/", "textures/soundboard_screen/image_frame/"};
    }
}

TextureNames pictureOf(HouseType type) {
    switch (type) {
        case HouseType::IdentifyGame:
            return TextureNames::HousePuzzle1;
        case HouseType::FindGame:
            return TextureNames::HousePuzzle4;
        case HouseType::Animals:
            return TextureNames::HouseAnimals;
        case HouseType::Birds:
            return TextureNames::HouseBirds;
        case HouseType::Reptiles:
            return TextureNames::HouseReptiles;
        case HouseType::SeaAnimals:
            return TextureNames::HouseSeaAnimals;
        case HouseType::AnimalBabies:
            return TextureNames::HouseAnimalBabies;
        case HouseType::Insects:
            return TextureNames::HouseInsects;
        case HouseType::Favorites:
            return TextureNames::HouseFavorite;
        case HouseType::Soundboard:
            return TextureNames::HousePuzzle2;
        case HouseType::Jigsaw:
            return TextureNames::HousePuzzle3;
        // This house is drawn by skeletons, so init does not ask for its picture; the error
        // picture below is left for a value outside the list.
        case HouseType::AnimalFun:
            break;
    }
    return TextureNames::MiscError;
}

// The group of the six group houses.
std::optional<AnimalGroupName> groupOf(HouseType type) {
    switch (type) {
        case HouseType::Animals:
            return AnimalGroupName::Animal;
        case HouseType::Birds:
            return AnimalGroupName::Birds;
        case HouseType::Reptiles:
            return AnimalGroupName::Reptiles;
        case HouseType::SeaAnimals:
            return AnimalGroupName::SeaAnimals;
        case HouseType::AnimalBabies:
            return AnimalGroupName::AnimalBabies;
        case HouseType::Insects:
            return AnimalGroupName::Insects;
        default:
            return std::nullopt;
    }
}

// The spoken name of the other houses.
PackEffectNames spokenNameOf(HouseType type) {
    switch (type) {
        case HouseType::IdentifyGame:
            return PackEffectNames::IdentifyIdentifyAnimalsBySound;
        case HouseType::FindGame:
            return PackEffectNames::FindRecognizeAnimalFromPicture;
        case HouseType::Favorites:
            return PackEffectNames::GroupNameFavorites;
        case HouseType::AnimalFun:
            return PackEffectNames::FunAnimalFun;
        case HouseType::Soundboard:
            return PackEffectNames::SoundboardSoundboard;
        // Only Jigsaw is meant to arrive here, as playSpokenName takes the group houses out first;
        // a new house type without a case would be announced as the jigsaw.
        default:
            return PackEffectNames::JigsawJigsawPuzzle;
    }
}
}  // namespace

HouseButton* HouseButton::create(HouseType type, HomeScene* scene) {
    return engine::create<HouseButton>(type, scene);
}

HouseButton::~HouseButton() = default;

bool HouseButton::init(HouseType type, HomeScene* scene) {
    if (!Node::init()) return false;
    _type = type;
    _scene = scene;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Read once, here: a change of the setting reaches the houses only when they are built again.
    _delay = SettingsManager::shared()->isPronounceWordsEnabled() ? kSpokenNameDelay : 0;
    if (type == HouseType::AnimalFun)
        addAnimalFunSkeletons();
    else
        addPicture();

    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);  // the map still scrolls under the finger
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    // A cancelled touch brings no onTouchEnded, so the pressed size is undone here.
    _touchListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { setScale(1); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void HouseButton::addPicture() {
    engine::Sprite* picture = TextureManager::shared()->createSprite(pictureOf(_type));
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(0, 0);
    addChild(picture);
    setContentSize(picture->getContentSize());
}

void HouseButton::addAnimalFunSkeletons() {
    for (const AnimalFunSkeleton& part : kAnimalFunSkeletons) {
        std::string stem = std::string(kAnimalFunFolder) + part.name;
        auto* skeleton = engine::SkeletonNode::createWithFile(stem + ".json", stem + ".atlas", 1);
        skeleton->setPosition(kAnimalFunSkeletonPosition);
        skeleton->setAnimation(0, part.animation, true);
        addChild(skeleton);
        _skeletons.push_back(skeleton);
        if (&part == &kAnimalFunSkeletons[0]) {
            // The bounds are read from a posed skeleton, so it is advanced by 0.1 first. Only the
            // first part is measured, so light and monkey do not change the size of the house.
            skeleton->update(kAnimalFunSizingStep);
            setContentSize(skeleton->getBoundingBox().size);
        }
    }
}

void HouseButton::setAmbientPaused(bool paused) {
    // _skeletons is empty for houses with a still picture, so for them this does nothing.
    // Skeletons are resumed only while the house itself is running.
    for (engine::SkeletonNode* skeleton : _skeletons) {
        if (paused)
            skeleton->pause();
        else if (isRunning())
            skeleton->resume();
    }
}

bool HouseButton::containsTouch(const engine::Touch* touch) const {
    return containsWorldPoint(touch->getLocation());
}

bool HouseButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch refused here brings no later call, so a locked house does not change its size under
    // the finger.
    if (houseActionInProgress || !containsTouch(touch)) return false;
    setScale(kPressedScale);
    return true;
}

void HouseButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // This comes first so that every return below leaves the house at its normal size, and so that
    // containsTouch tests the same outline as when the touch began.
    setScale(1);
    if (!containsTouch(touch)) return;
    // The finger moved the map rather than tapping the house.
    float travelled = (touch->getLocation() - touch->getStartLocation()).length();
    // The limit grows with the GUI scale: at a scale of 2 a finger may travel twice kDragDistance
    // and still count as a tap.
    if (travelled > kDragDistance * ViewSettings::getGuiScale()) return;
    // Asked again because another house may have taken the lock between this finger's touch and
    // its lifting.
    if (houseActionInProgress) return;
    houseActionInProgress = true;
    _scene->cancelWelcomePrompt();
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    IdleActionDispatcher::shared()->setListenerPaused(_scene, true);
    _scene->setKeyboardListenerPaused(true);
    runHouseAction();
}

void HouseButton::runHouseAction() {
    if (_type == HouseType::Favorites && AnimalsManager::shared()->getFavoriteAnimals().empty()) {
        auto* box = WarningMessageBox::createWithString(kNoFavoritesText, false);
        _scene->addChild(box);
        // No screen opens, so the lock, idle time, music and back key are given back at once. The
        // callback also wakes the town's animations, hence the pause comes after it; the other way
        // round they would run under the message.
        makeCloseCallback(_scene)();
        // The town is dimmed under the message: its animations wait until it closes.
        TownMapLayer* town = _scene->getTownMap();
        town->setAmbientPaused(true);
        box->setOnClose([town] { town->setAmbientPaused(false); });
        return;
    }
    // Nearly invisible, it keeps every touch away while the name is spoken.
    _shield = ModalLayer::create(engine::Color4B(0, 0, 0, 1));
    _scene->addChild(_shield);
    playSpokenName();
    preparePictures();
    // The check for content waits until the name has been given its time, so content that arrives
    // meanwhile costs no spinner.
    runActionWithDelay(engine::CallFunc::create([this] {
                           if (engine::ContentArrival::complete())
                               openHouse();
                           else
                               waitForContent();
                       }),
                       _delay);
}

// The pictures of the screen the house opens, decoded while its name is spoken.
void HouseButton::preparePictures() {
    if (_type == HouseType::AnimalFun)
        AnimalFunSelectionLayer::preparePictures();
    else
        TextureManager::shared()->prepareFolders(screenFoldersOf(_type));
}

void HouseButton::openHouse() {
    dropShield();
    if (_type == HouseType::AnimalFun)
        openAnimalFun();
    else
        openScreen();
}

// A page may still be receiving the screen's pictures and sounds: the shield stays
// and a spinner turns until they are here.
void HouseButton::waitForContent() {
    engine::RefPtr<Spinwheel> spinner(Spinwheel::create());
    _scene->addChild(spinner.get());
    // The wait has no fixed end and the scene may be replaced meanwhile, so the callback holds its
    // own references to the house and the spinner.
    engine::RefPtr<HouseButton> self(this);
    engine::ContentArrival::whenComplete([self, spinner] {
        spinner->removeFromParent();
        if (!self->isRunning()) return;
        // Asked for a second time: what had not arrived at the first call can be decoded only now.
        self->preparePictures();
        self->openHouse();
    });
}

void HouseButton::playSpokenName() {
    auto sounds = SoundManager::shared();
    std::optional<AnimalGroupName> group = groupOf(_type);
    if (!group) {
        sounds->playPackEffect(spokenNameOf(_type));
        return;
    }
    // Group names come from the catalogue, which may lack the group.
    if (auto found = AnimalsManager::shared()->getGroupByName(*group)) {
        // A missing group or a language without a sound file passes in silence; the house still
        // opens after its delay.
        auto line = found->nameSoundFiles.find(SettingsManager::shared()->getLanguage());
        if (line != found->nameSoundFiles.end()) sounds->playEffect(line->second);
    }
}

void HouseButton::dropShield() {
    if (!_shield) return;
    _shield->removeFromParent();
    _shield.reset();
}

void HouseButton::openScreen() {
    std::function<void()> onClose = makeCloseCallback(_scene);
    engine::Node* screen = nullptr;
    switch (_type) {
        case HouseType::IdentifyGame:
            screen = IdentifyGameLayer::create(true, onClose);
            break;
        case HouseType::FindGame:
            screen = FindGameLayer::create(true, onClose);
            break;
        case HouseType::Favorites:
            screen = FavoritesLayer::create(onClose);
            break;
        case HouseType::Soundboard:
            screen = SoundboardLayer::create(onClose);
            break;
        case HouseType::Jigsaw:
            screen = JigsawSelectionLayer::create(onClose);
            break;
        default:
            // groupOf may be dereferenced without a check because the cases above take out every
            // house for which it is empty, apart from AnimalFun, which openHouse sends elsewhere.
            // A new house that is not a group needs its own case here.
            screen = AnimalGroupLayer::create(
                AnimalsManager::shared()->getGroupByName(*groupOf(_type)), onClose);
            break;
    }
    if (screen) {
        _scene->addChild(screen);
        // The town is dimmed under the screen: its animations wait until it closes.
        _scene->getTownMap()->setAmbientPaused(true);
    } else
        onClose();  // nothing opened: never leave the houses locked
}

void HouseButton::openAnimalFun() {
    _scene->addChild(Spinwheel::create());
    // This way has no close callback, as the whole scene is replaced, so the lock is freed by
    // hand; being static, it would otherwise still be set in the next home scene.
    houseActionInProgress = false;
    // createScene runs inside the callback, after the hand-over time, so the spinner can be on
    // screen before the new scene is built.
    runActionWithDelay(
        engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
                kAnimalFunFade, AnimalFunSelectionLayer::createScene(true)));
        }),
        kAnimalFunHandOver);
}

std::function<void()> HouseButton::makeCloseCallback(HomeScene* scene) {
    // The flag is shared by every copy of the returned function, so whichever copy is called first
    // does the work and later calls do nothing. Without it a second call could free the lock while
    // another house is already opening.
    auto called = std::make_shared<bool>(false);
    // The screens that get this callback are children of the home layer, so the
    // layer is alive whenever one of them calls it.
    return [scene, called] {
        if (*called) return;
        *called = true;
        houseActionInProgress = false;
        // The home screen counts its idle time afresh: the time spent in the house
        // was no pause on the home screen.
        IdleActionDispatcher::shared()->addListener(scene, HomeScene::kIdleLimit);
        SoundManager::shared()->playTrack(MusicTrackNames::BgMusic, true);
        scene->setKeyboardListenerPaused(false);
        scene->getTownMap()->setAmbientPaused(false);
    };
}

}  // namespace Game
