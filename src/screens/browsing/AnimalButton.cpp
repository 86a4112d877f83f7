/*
 * Builds a framed animal thumbnail and runs its tap and wiggle. The button's own touch listener
 * decides what counts as a tap; onTap then brings all live buttons to rest, plays a call and
 * starts a timed wiggle here. Wiggles change scale, frame picture or position, and stopAnimation
 * undoes all three using the stored frame names and _home. The static list of live buttons is what
 * lets one button stop the others.
 */
#include "screens/browsing/AnimalButton.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/ViewSettings.h"

using Game::AnimalGroupName;
using Game::TextureNames;

std::vector<AnimalButton*> AnimalButton::liveAnimalButtons;

namespace {
constexpr float kHalf = 0.5f;  // each wiggle is two halves of a second
constexpr float kPulseScale = 1.1f, kBounceShare = 0.1f;

// A group without a row makes at() throw std::out_of_range, so a new group needs its row here.
TextureNames frameOf(AnimalGroupName group) {
    static const std::map<AnimalGroupName, TextureNames> table = {
        {AnimalGroupName::Animal, TextureNames::SoundboardFrame1},
        {AnimalGroupName::Birds, TextureNames::SoundboardFrame6},
        {AnimalGroupName::Insects, TextureNames::SoundboardFrame4},
        {AnimalGroupName::Reptiles, TextureNames::SoundboardFrame2},
        {AnimalGroupName::SeaAnimals, TextureNames::SoundboardFrame3},
        {AnimalGroupName::AnimalBabies, TextureNames::SoundboardFrame5},
    };
    return table.at(group);
}
}  // namespace

AnimalButton::AnimalButton() { liveAnimalButtons.push_back(this); }

AnimalButton::~AnimalButton() {
    // onTap calls into each listed button, so a destroyed one must not stay in the list.
    std::erase(liveAnimalButtons, this);
    // The listener's callbacks hold a bare this and must not outlive the button. It is null when
    // init ended before creating it.
    if (_listener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

AnimalButton* AnimalButton::create(AnimalGroupName group, std::shared_ptr<Game::Animal> animal,
                                   Game::SoundboardLayer* layer, const engine::Vec2& position) {
    return engine::create<AnimalButton>(group, std::move(animal), layer, position);
}

bool AnimalButton::init(AnimalGroupName group, std::shared_ptr<Game::Animal> animal,
                        Game::SoundboardLayer* layer, const engine::Vec2& position) {
    if (!engine::Button::init()) return false;
    _animal = std::move(animal);
    _layer = layer;
    _home = position;
    auto textures = Game::TextureManager::shared();
    _frame = textures->getTextureFileName(frameOf(group));
    _activeFrame = textures->getTextureFileName(TextureNames::SoundboardFrameActive);
    showFrames(_frame, _activeFrame);
    setPressedActionEnabled(false);
    // Neither the button nor the listener below swallows touches, so a drag that begins on a
    // thumbnail can still reach the scrolling grid.
    setSwallowTouches(false);

    std::string picture = _animal ? _animal->getRandomAvailableThumbnailImageFileFullPaths() : "";
    // Without an animal, or without a picture for it, the error picture fills the frame.
    if (picture.empty()) picture = textures->getTextureFileName(TextureNames::MiscError);
    _thumbnail = engine::Sprite::create(picture);
    const engine::Size& size = getContentSize();
    _thumbnail->setPosition(size.width / 2, size.height / 2);
    float height = _thumbnail->getContentSize().height;
    // A 400 high picture in a 200 high frame gets 0.8 * 200 / 400 = 0.4 and is drawn 160 high. The
    // check avoids dividing by zero for a picture without height.
    if (height > 0) _thumbnail->setScale(kThumbnailShare * size.height / height);
    addChild(_thumbnail, 1);

    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return containsTouch(touch->getLocation());
    };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!containsTouch(touch->getLocation())) return;
        float travelled = (touch->getLocation() - touch->getStartLocation()).length();
        // The limit grows with the GUI scale: at scale 2 a finger may travel 50 units and still
        // tap.
        if (travelled > kTapDistance * Game::ViewSettings::getGuiScale()) return;
        onTap();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
    return true;
}

// In the bounding box, and not in a part of the grid that the scroll view clips
// away (a thumbnail scrolled out of sight does not answer).
bool AnimalButton::containsTouch(const engine::Vec2& location) const {
    // The parent is needed for the conversion below, so a detached button answers no touch.
    if (!getParent() || !isVisibleOnScreen()) return false;
    engine::Vec2 local = getParent()->convertToNodeSpace(location);
    return getBoundingBox().containsPoint(local) && isClippingParentContainsPoint(location);
}

void AnimalButton::onTap() {
    // Walks a copy, so that a button created or destroyed meanwhile cannot upset the loop. This
    // button is stopped as well, which drops the timer of an earlier tap: after a second tap at
    // 1.5 s, the old timer would otherwise end the new wiggle after half a second.
    for (AnimalButton* button : std::vector<AnimalButton*>(liveAnimalButtons))
        button->stopAnimation();
    auto sounds = Game::SoundManager::shared();
    sounds->stopAllEffects();
    sounds->stopTrack();
    if (_animal) sounds->playEffect(_animal->getRandomAvailableVoiceSoundFileFullPath());
    startAnimation(false);
    Game::IdleActionDispatcher::shared()->onUserInteraction();
    engine::Action* stop = engine::Sequence::create({
        engine::DelayTime::create(kTapAnimationTime),
        engine::CallFunc::create([this] { stopAnimation(); }),
    });
    // Runs beside the endless wiggle. stopAnimation removes both, so it has to be started after
    // the stopping loop above.
    runAction(stop);
}

void AnimalButton::showFrames(const std::string& normal, const std::string& pressed) {
    loadTextures(normal, pressed, "");
}

// Does not clear a wiggle already running; onTap stops everything first, since two at once would
// both drive the button.
void AnimalButton::startAnimation(bool finite) {
    engine::ActionInterval* once = nullptr;
    // lrand48 is never negative, so the remainder is 0, 1 or 2.
    switch (lrand48() % 3) {
        case 0:
            once = engine::Sequence::create({
                engine::ScaleTo::create(kHalf, kPulseScale),
                engine::ScaleTo::create(kHalf, 1.0f),
            });
            break;
        case 1:
            once = engine::Sequence::create({
                engine::CallFunc::create([this] { showFrames(_frame, _activeFrame); }),
                engine::DelayTime::create(kHalf),
                engine::CallFunc::create([this] { showFrames(_activeFrame, _activeFrame); }),
                engine::DelayTime::create(kHalf),
            });
            break;
        default: {
            // Both targets are absolute, measured from _home, so repeats do not drift. With home
            // at y 300 and a rise of 20 the button goes to 320, then 280, and ends each round
            // below home until stopAnimation puts it back.
            float rise = kBounceShare * sh();
            once = engine::Sequence::create({
                engine::MoveTo::create(kHalf, engine::Vec2(_home.x, _home.y + rise)),
                engine::MoveTo::create(kHalf, engine::Vec2(_home.x, _home.y - rise)),
            });
            break;
        }
    }
    engine::Action* action = nullptr;
    if (finite)
        action = engine::Sequence::create({
            engine::Repeat::create(once, kFiniteRepeats),
            engine::CallFunc::create([this] { stopAnimation(); }),
        });
    else
        action = engine::RepeatForever::create(once);
    runAction(action);
}

// Actions are stopped first, or a running one would change the values again. A wiggle can be cut
// off at any point, so scale, picture and position are all reset whichever wiggle ran. This is
// also where a position given to setHomePosition takes effect.
void AnimalButton::stopAnimation() {
    stopAllActions();
    setScale(1.0f);
    showFrames(_frame, _activeFrame);
    setPosition(_home);
}
