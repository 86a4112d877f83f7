/*
 * Turns touches on one animal into reactions, each played on a freshly loaded skeleton. The
 * listener made in init filters touches and hands them to the virtual handlers, from which
 * reactToTap and reactToSwipe pick a reaction for runReactionAnim. The end of the reaction
 * schedules runDefaultAnimation, which closes the circle. _busy, _animationCounter and _skeleton
 * are shared by all these steps, and setFiles has to run before the first animation, since loading
 * reads the paths it stores.
 */
#include "screens/animalfun/AnimalNode.h"

#include <moxalo/BuildSettings.h>

#include <cmath>

#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/SkeletonHitTesting.h"
#include "screens/animalfun/SkeletonReach.h"
#include "ui/ViewSettings.h"

namespace Game {

namespace {
// One key for the pending return to the default animation, so that showNewSkeleton can cancel it
// by name.
constexpr const char* kReturnKey = "AnimalNode.return";
}  // namespace

bool AnimalNode::init() {
    if (!Node::init()) return false;
    setContentSize(ViewSettings::getDesignResolution());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        IdleActionDispatcher::shared()->onUserInteraction();
        // reactToTap and reactToSwipe use _skeleton without a check of their own, so a touch is
        // claimed only while a loaded one exists.
        if (_busy || !_skeleton || !_skeleton->isLoaded()) return false;
        // getBoundingBox is in the parent's space, so the touch is converted to that space and not
        // to this node's. The box is the design-sized area set above, not the animal's outline.
        engine::Vec2 at = getParent() ? getParent()->convertToNodeSpace(touch->getLocation())
                                      : touch->getLocation();
        if (!getBoundingBox().containsPoint(at)) return false;
        onTouchBegan(touch);
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        IdleActionDispatcher::shared()->onUserInteraction();
        // A swipe reaction can start in the middle of a touch; the busy check then keeps the
        // following moves from restarting it.
        if (!_busy) onTouchMoved(touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        IdleActionDispatcher::shared()->onUserInteraction();
        if (!_busy) onTouchEnded(touch);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void AnimalNode::setFiles(const std::string& folder, const std::string& skeletonFile,
                          const std::string& atlasFile) {
    _skeletonDataPath = std::string(kFolder) + folder + skeletonFile;
    _atlasPath = std::string(kFolder) + folder + atlasFile;
}

bool AnimalNode::showNewSkeleton() {
    // Raised before loading, so that an end listener of the old skeleton no longer matches. The
    // return it may already have scheduled is cancelled too, or it would cut the new animation
    // short.
    ++_animationCounter;
    unschedule(kReturnKey);
    // Made before the old one goes, so that it shares the old one's parsed files.
    engine::SkeletonNode* old = _skeleton;
    _skeleton = engine::SkeletonNode::createWithFile(moxalo::settings::kScrambleKey,
                                                     _skeletonDataPath, _atlasPath, 1);
    if (old) old->removeFromParent();
    if (!_skeleton) return false;
    // Added before the load check: being a child keeps the node alive while _skeleton points to
    // it, and lets the next call remove it as the old one.
    addChild(_skeleton);
    if (_skeleton->isLoaded()) return true;
    if (!_loadFailureLogged)
        engine::log("AnimalNode: skeleton %s could not be loaded, the animal stays empty",
                    _skeletonDataPath.c_str());
    _loadFailureLogged = true;
    return false;
}

void AnimalNode::runDefaultAnimation() {
    // Cleared before loading, so a failed load does not leave the animal busy.
    _busy = false;
    if (!showNewSkeleton()) return;
    _skeleton->setAnimation(_animationCounter, _defaultAnimationName, true);
    // Moves the loop 0.05 s on, so the skeleton is already posed before it is first drawn.
    _skeleton->update(kPoseAdvance);
    playSound(_defaultAnimationName);
}

engine::Rect AnimalNode::getRestingReach() const {
    if (!_skeleton || !_skeleton->isLoaded()) return {};
    return loopReach(_skeletonDataPath, _atlasPath, _defaultAnimationName,
                     _skeleton->getPosition());
}

void AnimalNode::runReactionAnim(const std::string& name) {
    if (!showNewSkeleton()) return;
    engine::TrackEntry* entry = _skeleton->setAnimation(_animationCounter, name, false);
    if (!entry) {
        // Not in the file: nothing to wait for, so the animal stays idle.
        runDefaultAnimation();
        return;
    }
    // Set only once there is an entry, because the way back to idle starts from that entry's end
    // listener.
    _busy = true;
    // The listener belongs to the skeleton's state, which this node outlives.
    _skeleton->setTrackEndListener(entry, [this](int track) {
        // A reaction on track 4 reports 4; if a newer animation has raised the counter to 5, the
        // late report is dropped.
        if (track != _animationCounter) return;
        // Delayed rather than called here, since runDefaultAnimation removes the very skeleton
        // whose listener is running.
        scheduleOnce([this](float) { runDefaultAnimation(); }, kReturnDelay, kReturnKey);
    });
    // Posed at once, so that the first frame drawn and hit-tested is the reaction's.
    _skeleton->update(0);
    playSound(name);
}

// An animal without a sound table leaves other effects playing, while an animation missing from a
// filled table still silences them.
void AnimalNode::playSound(const std::string& animation) {
    if (_reactionSounds.empty()) return;
    auto sounds = SoundManager::shared();
    sounds->stopAllEffects();
    auto found = _reactionSounds.find(animation);
    if (found != _reactionSounds.end()) sounds->playEffect(found->second, false);
}

// In a 1000 x 600 window the finger may end up to 100 sideways and 60 up or down from its start.
// Slots are tested at the end point against the current pose, and where their rectangles overlap
// the earlier group wins.
void AnimalNode::reactToTap(engine::Touch* touch, const std::vector<TapGroup>& groups) {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 d = touch->getLocation() - touch->getStartLocation();
    if (std::fabs(double(d.y)) > kTapShare * window.height ||
        std::fabs(double(d.x)) > kTapShare * window.width)
        return;
    for (const TapGroup& group : groups)
        for (const std::string& slot : group.slots)
            if (doesSlotContainPoint(_skeleton, slot, touch->getLocation())) {
                runReactionAnim(group.reaction);
                return;
            }
}

void AnimalNode::reactToSwipe(engine::Touch* touch, const SwipeReactions& reactions) {
    engine::Vec2 start = convertToNodeSpace(touch->getStartLocation());
    engine::Vec2 d = convertToNodeSpace(touch->getLocation()) - start;
    // The skeleton is a child of this node, so its bounding box and the converted start point
    // share one space.
    if (!_skeleton->getBoundingBox().containsPoint(start)) return;
    engine::Size window = engine::Director::getInstance()->getWinSize();
    double w = window.width, h = window.height, dx = d.x, dy = d.y;
    const std::string* reaction = nullptr;
    // With a 1000 x 600 window, (-120, 70) passes both the left and the top test and counts as
    // left, because horizontal is tried first. (150, 200) fails the horizontal test, as 200 is not
    // below 180, and counts as top.
    if (dx < 0 && std::fabs(dx) > kSwipeShare * w && std::fabs(dy) < kSwipeCrossShare * h)
        reaction = &reactions.left;
    else if (dx > 0 && std::fabs(dx) > kSwipeShare * w && std::fabs(dy) < kSwipeCrossShare * h)
        reaction = &reactions.right;
    else if (dy > 0 && std::fabs(dy) > kSwipeShare * h && std::fabs(dx) < kSwipeCrossShare * w)
        reaction = &reactions.top;
    else if (dy < 0 && std::fabs(dy) > kSwipeShare * h && std::fabs(dx) < kSwipeCrossShare * w)
        reaction = &reactions.down;
    // A horizontal swipe with an empty name ends here; it is not tried again as a vertical one.
    if (reaction && !reaction->empty()) runReactionAnim(*reaction);
}

}  // namespace Game
