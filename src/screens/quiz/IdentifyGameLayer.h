// Game::IdentifyGameLayer: the identify-by-sound quiz. A lead-in line and, 2 s
// later, an animal's call; the child taps the picture of the animal that makes it
// among 3, then 5, then 7 cards, and the speaker button plays the call again. A
// wrong card greys out with an encouraging line; the right one moves to the middle
// and grows while a praise line and the animal's name play, and 4 s later the next
// level takes this one's place. Idle for 25 s, the question is asked again.
#pragma once

#include <functional>

#include "engine/base/Create.h"
#include "screens/quiz/QuizLayer.h"

namespace engine {
class Button;
}

namespace Game {

class IdentifyGameLayer : public QuizLayer {
public:
    static constexpr float kIdleLimit = 25;
    static constexpr float kEnableDelay = 2.5f;
    static constexpr float kNextLevelDelay = 4;
    static constexpr float kCallGap = 2;

    // The level of the last identify quiz created (separate from the find quiz's).
    static int level;

    // Autoreleased; the house passes true (level 0 with the opening animation), a
    // following level false.
    static IdentifyGameLayer* create(bool fromHouse, std::function<void()> onClose);

    bool init(bool fromHouse, std::function<void()> onClose);
    std::string getDescription() const override { return "IdentifyGameLayer"; }

    void playInitialSequence(bool fromHouse) override;
    void onIdle(IdleActionDispatcher* dispatcher) override;
    engine::Button* getSpeaker() const { return _speaker; }

protected:
    IdentifyGameLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    QuizLayer* createNextLevel(std::function<void()> onClose) override;
    void addControls(const QuizLevel& level, float g) override;
    void playPraise(const std::string& praiseLine) override;

private:
    engine::Button* _speaker = nullptr;  // child of the background
};

}  // namespace Game
