/*
 * Supplies the lion's names, sounds and files to the inherited animal code, which init starts on
 * the default animation once they are set, and passes each touch move and touch end on with the
 * table of reactions it needs.
 */
#include "screens/animalfun/LionNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"Stomak"}, "body_tap"},
    {{"Face"}, "head_tap"},
    {{"Leag 1", "Leag 2"}, "leg_tap"},
};
// The order is left, right, up, down, and each name is also a key of the sound table in init.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe",
                                                  "down_swipe"};
}  // namespace

bool LionNode::init() {
    if (!AnimalNode::init()) return false;
    _defaultAnimationName = "defualt";
    _reactionSounds = {
        {"defualt", Game::EffectNames::FunLionDefault},
        {"body_tap", Game::EffectNames::FunLionBodyTap},
        {"head_tap", Game::EffectNames::FunLionHeadTap},
        {"leg_tap", Game::EffectNames::FunLionLegTap},
        {"left_swipe", Game::EffectNames::FunLionLeftSwipe},
        {"right_swipe", Game::EffectNames::FunLionRightSwipe},
        {"top_swipe", Game::EffectNames::FunLionTopSwipe},
        {"down_swipe", Game::EffectNames::FunLionDownSwipe},
    };
    setFiles("lion/", "lion.json", "lion.atlas");
    runDefaultAnimation();
    return true;
}

void LionNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// A point in both "Stomak" and "Face" plays "body_tap", because the stomach group stands first.
void LionNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
