// Game::FindGameLayer: the find-the-animal quiz. A voice asks for an animal by name;
// the child taps its picture among 5, then 7, then 10 cards. A wrong card greys out
// with an encouraging line; the right one flies to the middle and grows while a
// praise line, the name and the animal's call play, and 7 s later the next level
// takes this one's place. Idle for 20 s, the question is asked again.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/quiz/QuizLayer.h"

namespace Game {

class FindGameLayer : public QuizLayer {
public:
    static constexpr float kIdleLimit = 20;
    static constexpr float kEnableDelay = 1.5f;
    static constexpr float kNextLevelDelay = 7;
    // The gap between the question and the name; Arabic questions are longer.
    static constexpr float kNameGap = 1.5f, kArabicNameGap = 3;

    // The level of the last find quiz created: 0 from the house, one more for each
    // level that follows.
    static int level;

    // Autoreleased; the house passes true (level 0 with the opening animation), a
    // following level false.
    static FindGameLayer* create(bool fromHouse, std::function<void()> onClose);

    bool init(bool fromHouse, std::function<void()> onClose);
    std::string getDescription() const override { return "FindGameLayer"; }

    void playInitialSequence(bool fromHouse) override;
    void onIdle(IdleActionDispatcher* dispatcher) override;

protected:
    FindGameLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    QuizLayer* createNextLevel(std::function<void()> onClose) override;
    void playPraise(const std::string& praiseLine) override;

private:
    void playQuestion(float gap);
};

}  // namespace Game
