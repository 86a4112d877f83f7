// Game::AnimalNode: one skeleton-animated animal of the Animal Fun play screen. It
// loops its default animation with its sound; a tap on a body part or a swipe
// across the animal plays a reaction with its sound once, then the default comes
// back. The seven subclasses (MonkeyNode ...) only give their files, animation and
// sound names and the slots that make each body part.
//
// Every animation change throws the skeleton node away and loads a new one from
// the animal's (scrambled) files; the animation counter, raised before each load,
// is the track the new animation plays on, so a reaction's end listener can tell
// whether a newer animation has started since.
//
// While a reaction runs (busy) every touch is refused; a touch that began then is
// never claimed, so its later moves and its end do nothing either.
//
// Skeleton files that cannot be loaded leave the node empty: nothing is drawn and
// no touch is taken (logged once per node).
//
// Ownership: the skeleton node is a child; the touch listener is registered for
// this node and goes with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/EffectNames.h"
#include "engine/scene/Node.h"

namespace engine {
class SkeletonNode;
class Touch;
}  // namespace engine

namespace Game {

class AnimalNode : public engine::Node {
public:
    static constexpr const char* kFolder = "animations/animal_fun_screen/";
    // Share of the window a finger may move and still tap; share it must move to
    // swipe along one axis, and the most it may move across it.
    static constexpr double kTapShare = 0.1, kSwipeShare = 0.1, kSwipeCrossShare = 0.3;
    static constexpr float kPoseAdvance = 0.05f, kReturnDelay = 0.05f;

    bool init() override;
    std::string getDescription() const override { return "AnimalNode"; }

    // Slots that are alternatives for one body part, and the reaction they play.
    struct TapGroup {
        std::vector<std::string> slots;
        std::string reaction;
    };
    // Reactions of the four swipe directions; an empty name ignores that direction.
    struct SwipeReactions {
        std::string left, right, top, down;
    };

    // Loops the default animation (with its sound) on a new skeleton; clears busy.
    void runDefaultAnimation();
    // Plays `name` once (with its sound) on a new skeleton; sets busy until the
    // default animation returns kReturnDelay after it ends.
    void runReactionAnim(const std::string& name);

    virtual void onTouchBegan(engine::Touch*) {}
    virtual void onTouchMoved(engine::Touch*) {}
    virtual void onTouchEnded(engine::Touch*) {}

    // Around every pose of one loop of the default animation, in this node's space
    // (Rect::ZERO when the skeleton is not loaded): the room the resting animal
    // needs (loopReach).
    engine::Rect getRestingReach() const;

    bool isBusy() const { return _busy; }
    engine::SkeletonNode* getSkeleton() const { return _skeleton; }
    int getAnimationCounter() const { return _animationCounter; }
    const std::string& getDefaultAnimationName() const { return _defaultAnimationName; }
    const std::map<std::string, EffectNames>& getReactionSounds() const { return _reactionSounds; }

protected:
    AnimalNode() = default;

    // For the subclasses' init: the animal's folder under kFolder and its files.
    void setFiles(const std::string& folder, const std::string& skeletonFile,
                  const std::string& atlasFile);
    // For onTouchEnded: plays the reaction of the first group holding the end
    // point, when the finger moved little enough to count as a tap.
    void reactToTap(engine::Touch* touch, const std::vector<TapGroup>& groups);
    // For onTouchMoved: plays a swipe reaction once the finger, having started on
    // the animal, has moved far enough (horizontal first).
    void reactToSwipe(engine::Touch* touch, const SwipeReactions& reactions);

    bool _busy = false;
    engine::SkeletonNode* _skeleton = nullptr;  // child
    std::string _defaultAnimationName = "not defined";
    int _animationCounter = 0;
    std::map<std::string, EffectNames> _reactionSounds;
    std::string _skeletonDataPath;
    std::string _atlasPath;

private:
    // Loads a new skeleton in place of the old one; false when the files are bad.
    bool showNewSkeleton();
    void playSound(const std::string& animation);
    bool _loadFailureLogged = false;
};

}  // namespace Game
