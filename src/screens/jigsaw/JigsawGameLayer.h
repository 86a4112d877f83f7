// Game::JigsawGameLayer: the screen of one jigsaw puzzle, opened by the jigsaw
// selection on top of itself.
//
// The board (JigsawAnimalNode) lies on the background with a close and a restart
// button, and either the hint switch (normal mode) or a 60 s count-down (challenge
// mode, counting from one second after the screen opens). The last piece placed
// starts balloons or shooting stars with applause, names the animal 3 s later and
// closes the screen after 9 s; running out of time plays a consoling line and
// closes it 3 s later. The close callback (the selection's focus) is called once.
//
// Game state: new -> playing (focus gained) -> finished (completion, time-out) ->
// closing. Only the playing state counts down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IdleActionListener.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "screens/jigsaw/JigsawAnimals.h"
#include "ui/PopupLayer.h"

namespace engine {
class EventListenerKeyboard;
class Label;
class Sprite;
}  // namespace engine

namespace Game {

class AKStar;
class Animal;
class IconButton;
class JigsawAnimalNode;

class JigsawGameLayer : public PopupLayer, public IdleActionListener {
public:
    enum GameState : int { New = 0, Playing = 1, Finished = 2, Closing = 4 };
    static constexpr float kTimeLimit = 60.0f;
    static constexpr float kIdleLimit = 25.0f;

    // Autoreleased; the selection adds it on top of itself.
    static JigsawGameLayer* create(bool challenge, JigsawAnimals animal,
                                   std::function<void()> onClose);

    bool init(bool challenge, JigsawAnimals animal, std::function<void()> onClose);
    std::string getDescription() const override { return "JigsawGameLayer"; }
    // The background covers the window again, the buttons keep to its corners,
    // the board takes its width: placed pieces stay, loose ones go to the columns.
    void layOutForWindow() override;

    void loadAnimal();
    void update(float dt) override;
    // Only a challenge's clock runs.
    float getUpdateIdleTime() const override;
    void onTimeOut();
    // Called by the board when its last piece snaps in.
    void onPuzzleCompletion();
    void showCompletionEffects();
    void showBalloonBlast(engine::Node* balloon);
    void updateStars(float dt);
    void playIdleSoundSequence();
    void onIdle(IdleActionDispatcher* dispatcher) override;
    void onFocusGained();
    void onFocusLost();
    void close();
    // Every piece loose again, full time, a white flash.
    void restart();

    // "MM:SS:hh" of a time in seconds (negative reads as 0).
    static std::string timerText(float seconds);

    JigsawAnimalNode* getBoard() const { return _board; }
    engine::Label* getTimerLabel() const { return _timerLabel; }
    float getRemainingTime() const { return _remainingTime; }
    int getGameState() const { return _gameState; }
    bool isChallenge() const { return _challenge; }
    IconButton* getHintOnButton() const { return _hintOnButton; }
    IconButton* getHintOffButton() const { return _hintOffButton; }
    const std::vector<AKStar*>& getStars() const { return _stars; }

protected:
    JigsawGameLayer() = default;
    ~JigsawGameLayer() override;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void stopSounds();
    void showBalloons();
    void showStars();
    void announce();
    void setHints(bool on);

    engine::Sprite* _background = nullptr;  // child
    // The board's size in the background's points, and the corner buttons' boxes
    // in the board's own space, for the window as it is.
    engine::Size boardSize() const;
    std::vector<engine::Rect> buttonBoxes(const engine::Size& board) const;

    JigsawAnimalNode* _board = nullptr;                          // child of the background
    std::vector<std::pair<IconButton*, engine::Vec2>> _corners;  // the buttons' corners
    IconButton* _hintOnButton = nullptr;                         // children of the background
    IconButton* _hintOffButton = nullptr;
    float _timeLimit = kTimeLimit;
    float _remainingTime = kTimeLimit;
    engine::Label* _timerLabel = nullptr;  // child of the background
    JigsawAnimals _animal = JigsawAnimals::Elephant;
    std::shared_ptr<Animal> _catalogueAnimal;
    std::vector<AKStar*> _stars;  // children
    float _starGravity = 0;
    bool _challenge = false;
    int _gameState = New;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

}  // namespace Game
