/*
 * Configures the monkey and forwards its touches: init gives the inherited fields their animation
 * name and sounds, then names the files and starts the default animation, while the touch methods
 * pass constant swipe and tap tables to the shared reaction code.
 */
#include "screens/animalfun/MonkeyNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"Head", "Face"}, "head_tap"},
    {{"Stomach"}, "body_tap"},
    {{"leftlageU", "leftlageB"}, "leg_tap"},
};
// Position decides the direction: left, right, up, down.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe",
                                                  "down_swipe"};
}  // namespace

bool MonkeyNode::init() {
    if (!AnimalNode::init()) return false;
    _defaultAnimationName = "default";
    _reactionSounds = {
        {"default", Game::EffectNames::FunMonkeyDefault},
        {"head_tap", Game::EffectNames::FunMonkeyHeadTap},
        {"body_tap", Game::EffectNames::FunMonkeyBodyTap},
        {"leg_tap", Game::EffectNames::FunMonkeyLegTap},
        {"left_swipe", Game::EffectNames::FunMonkeyLeftSwipe},
        {"right_swipe", Game::EffectNames::FunMonkeyRightSwipe},
        {"top_swipe", Game::EffectNames::FunMonkeyTopSwipe},
        {"down_swipe", Game::EffectNames::FunMonkeyDownSwipe},
    };
    setFiles("monkey/", "monkey.json", "monkey.atlas");
    runDefaultAnimation();
    return true;
}

void MonkeyNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// Either slot of a group is enough, so "Head" and "Face" both lead to "head_tap", which wins over
// "Stomach" where they overlap.
void MonkeyNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
