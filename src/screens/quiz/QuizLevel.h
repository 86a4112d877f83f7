// Game::QuizLevel: how many cards a quiz level shows and where, as fractions of the
// window, and the fit that keeps them apart in any window shape.
//
// The places are fractions of the window's width while the cards are sized by the
// GUI scale (its height), so in a window narrower than 2:1 the cards of a row close
// up and the bottom-left card reaches the replay button. cardFit() answers how far
// the cards must shrink (1 when they already fit) so that no card overlaps another,
// a button or the window's edge.
#pragma once

#include <vector>

#include "engine/math/Geometry.h"

namespace Game {

struct QuizLevel {
    int cards = 0;
    float cardScale = 1;
    std::vector<engine::Vec2> centres;  // x × W, y × H
    engine::Vec2 speaker;               // the identify quiz's speaker button, x × W, y × H

    // The row of `table` for `level` (the last row for every later level).
    static const QuizLevel& forLevel(const std::vector<QuizLevel>& table, int level);
    static const std::vector<QuizLevel>& findTable();
    static const std::vector<QuizLevel>& identifyTable();
};

// The largest factor f <= 1 such that cards of `card` size times f (window pixels),
// centred at `centres`, keep `gap` from each other and from every rectangle of
// `obstacles`, and stay inside `window`.
float cardFit(engine::Size card, const std::vector<engine::Vec2>& centres,
              const std::vector<engine::Rect>& obstacles, engine::Size window, float gap);

}  // namespace Game
