/*
 * Holds the card layouts of both quizzes and works out how far the cards must shrink in a given
 * window. The caller picks a row with forLevel(), turns its fractions into window pixels and
 * passes them to cardFit(), which starts from 1 and lowers the factor for each pair, obstacle and
 * edge that asks for less.
 */
#include "screens/quiz/QuizLevel.h"

#include <algorithm>
#include <cmath>

namespace Game {

const QuizLevel& QuizLevel::forLevel(const std::vector<QuizLevel>& table, int level) {
    // With three rows, level 5 gives row 2 and a negative level gives row 0. The table must not be
    // empty, since the upper bound would then fall below the lower one.
    return table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

const std::vector<QuizLevel>& QuizLevel::findTable() {
    static const std::vector<QuizLevel> table = {
        {5, 0.45f, {{0.2f, 0.6f}, {0.5f, 0.6f}, {0.8f, 0.6f}, {0.3f, 0.2f}, {0.7f, 0.2f}}, {}},
        {7,
         0.36f,
         {{0.125f, 0.6f},
          {0.375f, 0.6f},
          {0.625f, 0.6f},
          {0.875f, 0.6f},
          {0.2f, 0.2f},
          {0.5f, 0.2f},
          {0.8f, 0.2f}},
         {}},
        {10,
         0.36f,
         {{0.125f, 0.7f},
          {0.375f, 0.7f},
          {0.625f, 0.7f},
          {0.875f, 0.7f},
          {0.2f, 0.45f},
          {0.5f, 0.45f},
          {0.8f, 0.45f},
          {0.2f, 0.2f},
          {0.5f, 0.2f},
          {0.8f, 0.2f}},
         {}},
    };
    return table;
}

const std::vector<QuizLevel>& QuizLevel::identifyTable() {
    static const std::vector<QuizLevel> table = {
        {3, 0.45f, {{0.2f, 0.3f}, {0.5f, 0.3f}, {0.8f, 0.3f}}, {0.5f, 0.7f}},
        {5,
         0.4f,
         {{0.2f, 0.45f}, {0.5f, 0.45f}, {0.8f, 0.45f}, {0.3f, 0.15f}, {0.7f, 0.15f}},
         {0.5f, 0.7f}},
        {7,
         0.36f,
         {{0.125f, 0.45f},
          {0.375f, 0.45f},
          {0.625f, 0.45f},
          {0.875f, 0.45f},
          {0.2f, 0.15f},
          {0.5f, 0.15f},
          {0.8f, 0.15f}},
         {0.5f, 0.7f}},
    };
    return table;
}

float cardFit(engine::Size card, const std::vector<engine::Vec2>& centres,
              const std::vector<engine::Rect>& obstacles, engine::Size window, float gap) {
    // A card without a size has nothing to fit, and the divisions below would be by zero.
    if (card.width <= 0 || card.height <= 0) return 1;
    float fit = 1;
    // Two boxes are apart when they are apart along either axis; each pair allows
    // the factor of the axis on which it separates more easily.
    auto allow = [&](float dx, float dy, float otherW, float otherH) {
        // The obstacle keeps its size while the card shrinks. With centres 100 apart, an obstacle
        // 80 wide, a gap of 5 and a card 200 wide, this is (200 - 80 - 10) / 200 = 0.55.
        float alongX = (2 * std::fabs(dx) - otherW - 2 * gap) / card.width;
        float alongY = (2 * std::fabs(dy) - otherH - 2 * gap) / card.height;
        fit = std::min(fit, std::max(alongX, alongY));
    };
    for (size_t i = 0; i < centres.size(); ++i) {
        for (size_t j = i + 1; j < centres.size(); ++j) {
            // Both cards scale: 2|d| >= 2 f size + 2 gap.
            float dx = centres[i].x - centres[j].x, dy = centres[i].y - centres[j].y;
            // Centres 300 apart with a gap of 20 and cards 400 wide allow 280 / 400 = 0.7.
            float alongX = (std::fabs(dx) - gap) / card.width;
            float alongY = (std::fabs(dy) - gap) / card.height;
            fit = std::min(fit, std::max(alongX, alongY));
        }
        for (const engine::Rect& box : obstacles)
            allow(centres[i].x - box.getMidX(), centres[i].y - box.getMidY(), box.size.width,
                  box.size.height);
        const engine::Vec2& c = centres[i];
        // The nearer edge limits half the card: a centre 200 from it, with a gap of 10 and a width
        // of 400, allows 2 * 190 / 400 = 0.95.
        fit = std::min(fit, 2 * (std::min(c.x, window.width - c.x) - gap) / card.width);
        fit = std::min(fit, 2 * (std::min(c.y, window.height - c.y) - gap) / card.height);
    }
    // A centre too close to an obstacle or edge gives a negative factor, which would mirror the
    // card as a scale.
    return std::max(fit, 0.0f);
}

}  // namespace Game
