/*
 * Gives AnimalNode the giraffe's data and starts its default loop; swipes are judged while the
 * finger moves, taps when it lifts.
 */
#include "screens/animalfun/GiraffeNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"stomach"}, "body_tap"},
    {{"leg1 upper", "leg2 upper", "leg3 upper", "leg4 upper", "leg1 down", "leg2 down", "leg3 down",
      "leg4 down"},
     "leg_tap"},
};
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe",
                                                  "down_swipe"};
}  // namespace

bool GiraffeNode::init() {
    if (!AnimalNode::init()) return false;
    // The same spelling serves as animation name and as sound key below. Changing only one of them
    // would leave the default loop silent.
    _defaultAnimationName = "defualt";
    _reactionSounds = {
        {"defualt", Game::EffectNames::FunGiraffeDefault},
        {"body_tap", Game::EffectNames::FunGiraffeBodyTap},
        {"leg_tap", Game::EffectNames::FunGiraffeLegTap},
        {"left_swipe", Game::EffectNames::FunGiraffeLeftSwipe},
        {"right_swipe", Game::EffectNames::FunGiraffeRightSwipe},
        {"top_swipe", Game::EffectNames::FunGiraffeTopSwipe},
        {"down_swipe", Game::EffectNames::FunGiraffeDownSwipe},
    };
    // The paths must be set before runDefaultAnimation(), which loads from them straight away.
    setFiles("giraffe/", "Giraffe.json", "Giraffe.atlas");
    runDefaultAnimation();
    return true;
}

void GiraffeNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// The stomach is tested before the legs, so it wins where they overlap. All eight leg slots lead
// to the same leg_tap reaction.
void GiraffeNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
