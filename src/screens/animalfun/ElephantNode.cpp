/*
 * Supplies the elephant's slots, animation names, sounds and files, and routes finger moves to the
 * swipe test and the lifted finger to the tap test of AnimalNode.
 */
#include "screens/animalfun/ElephantNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"Lage1"}, "leg_tap"},
    {{"head"}, "head_tap"},
};
// Positional: left, right, top, down, as SwipeReactions declares them.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe",
                                                  "down_swipe"};
}  // namespace

bool ElephantNode::init() {
    if (!AnimalNode::init()) return false;
    _defaultAnimationName = "default";
    // Keys are animation names; a reaction missing here would play without sound.
    _reactionSounds = {
        {"default", Game::EffectNames::FunElephantDefault},
        {"leg_tap", Game::EffectNames::FunElephantLegTap},
        {"head_tap", Game::EffectNames::FunElephantHeadTap},
        {"left_swipe", Game::EffectNames::FunElephantLeftSwipe},
        {"right_swipe", Game::EffectNames::FunElephantRightSwipe},
        {"top_swipe", Game::EffectNames::FunElephantTopSwipe},
        {"down_swipe", Game::EffectNames::FunElephantDownSwipe},
    };
    setFiles("elephant/", "default.json", "default.atlas");
    // Comes last because it reads the default name, the sounds and the paths set above.
    runDefaultAnimation();
    return true;
}

void ElephantNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

void ElephantNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
