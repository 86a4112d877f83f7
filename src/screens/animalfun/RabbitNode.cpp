/*
 * Gives the rabbit its sounds, animation name and files, starts the default animation once these
 * are set, and leaves the choice of reaction to the inherited swipe and tap methods, which receive
 * this animal's constant tables.
 */
#include "screens/animalfun/RabbitNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"body"}, "body_tap"},
    {{"head"}, "head_tap"},
};
// Listed as left, right, up, down; each name has its sound in init.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_swipe",
                                                  "down_swipe"};
}  // namespace

bool RabbitNode::init() {
    if (!AnimalNode::init()) return false;
    _defaultAnimationName = "defualt";
    _reactionSounds = {
        {"defualt", Game::EffectNames::FunRabbitDefault},
        {"body_tap", Game::EffectNames::FunRabbitBodyTap},
        {"head_tap", Game::EffectNames::FunRabbitHeadTap},
        {"left_swipe", Game::EffectNames::FunRabbitLeftSwipe},
        {"right_swipe", Game::EffectNames::FunRabbitRightSwipe},
        {"top_swipe", Game::EffectNames::FunRabbitTopSwipe},
        {"down_swipe", Game::EffectNames::FunRabbitDownSwipe},
    };
    setFiles("rabbit/", "Rabbit.json", "Rabbit.atlas");
    runDefaultAnimation();
    return true;
}

void RabbitNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// With no leg group, taps can only give "body_tap" or "head_tap", and a point in both slots gives
// "body_tap".
void RabbitNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
