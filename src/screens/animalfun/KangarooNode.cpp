/*
 * Describes the kangaroo as data and leaves touch handling to inherited methods: init fills the
 * inherited name and sound table before naming the files and starting the animation, then moves go
 * to reactToSwipe and touch ends to reactToTap, with the two constant tables above init.
 */
#include "screens/animalfun/KangarooNode.h"

namespace {
// Tested in this order; the first group holding the point plays.
const std::vector<Game::AnimalNode::TapGroup> kTapGroups = {
    {{"head"}, "head_tap"},
    {{"leg L", "foot L"}, "leg_tap"},
    {{"body"}, "body_tap"},
};
// An upward swipe plays "top_tap", with the top-swipe sound.
const Game::AnimalNode::SwipeReactions kSwipes = {"left_swipe", "right_swipe", "top_tap",
                                                  "down_swipe"};
}  // namespace

bool KangarooNode::init() {
    if (!AnimalNode::init()) return false;
    // The same spelling is a key of the sound table below, so the two have to change together.
    _defaultAnimationName = "defualt";
    _reactionSounds = {
        {"defualt", Game::EffectNames::FunKangarooDefault},
        {"head_tap", Game::EffectNames::FunKangarooHeadTap},
        {"leg_tap", Game::EffectNames::FunKangarooLegTap},
        {"body_tap", Game::EffectNames::FunKangarooBodyTap},
        {"left_swipe", Game::EffectNames::FunKangarooLeftSwipe},
        {"right_swipe", Game::EffectNames::FunKangarooRightSwipe},
        {"top_tap", Game::EffectNames::FunKangarooTopSwipe},
        {"down_swipe", Game::EffectNames::FunKangarooDownSwipe},
    };
    setFiles("kangaroo/", "kangaroo.json", "kangaroo.atlas");
    runDefaultAnimation();
    return true;
}

void KangarooNode::onTouchMoved(engine::Touch* touch) { reactToSwipe(touch, kSwipes); }

// A point in both "head" and "body" plays "head_tap", because that group stands first.
void KangarooNode::onTouchEnded(engine::Touch* touch) { reactToTap(touch, kTapGroups); }
