/*
 * Prepares the parrot's animation name, sounds and files for the inherited animal code, starts the
 * default animation last, and answers moves and touch ends by passing on constant tables of swipe
 * and tap reactions.
 */
#include "screens/animalfun/ParrotNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"right Lage pic", "Left Lage pic"}, "leg_tap"},
    {{"Head"}, "head_tap"},
    {{"Body"}, "body_tap"},
};
// The parrot has no downward swipe.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe", ""};
}  // namespace

bool ParrotNode::init() {
    if (!AnimalNode::init()) return false;
    _defaultAnimationName = "defualt";
    // Seven entries match the default, three taps and three swipes; the empty fourth swipe name
    // has no sound here.
    _reactionSounds = {
        {"defualt", Game::EffectNames::FunParrotDefault},
        {"leg_tap", Game::EffectNames::FunParrotLegTap},
        {"head_tap", Game::EffectNames::FunParrotHeadTap},
        {"body_tap", Game::EffectNames::FunParrotBodyTap},
        {"left_swipe", Game::EffectNames::FunParrotLeftSwipe},
        {"right_swipe", Game::EffectNames::FunParrotRightSwipe},
        {"top_swipe", Game::EffectNames::FunParrotTopSwipe},
    };
    setFiles("parrot/", "parrot.json", "parrot.atlas");
    runDefaultAnimation();
    return true;
}

void ParrotNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// Legs are tested first, so a point in both a leg slot and "Body" plays "leg_tap".
void ParrotNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
