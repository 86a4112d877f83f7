// Game::QuizLayer: what the find and identify quizzes share. One layer is one level:
// a background, a close button at the top right, a replay button at the bottom left,
// the cards of the level drawn from the shuffled pool, and one target among them.
//
// A quiz is a chain of layers: the house opens level 0 with the popup animation;
// each right answer (after a pause) or replay tap adds the next level to the same
// parent, already open, and removes this one at once (close(true)), handing the
// close callback on. Closing any level by its close button or the back key
// (close(false)) calls the callback once and returns to the home screen.
//
// While a quiz layer exists the sound registry's mini-game depth is raised, so the
// animals' spoken names play even with pronounce words off.
//
// Sections: creation and layout; answers; closing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IdleActionListener.h"
#include "core/TextureNames.h"
#include "screens/quiz/QuizLevel.h"
#include "ui/PopupLayer.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

namespace Game {

class Animal;
class AnimalCard;
class IconButton;

class QuizLayer : public PopupLayer, public IdleActionListener {
public:
    // `immediately`: a following level takes this one's place; the layer goes at
    // once and the close callback is not called. Otherwise the callback is called
    // and the layer runs its close animation. Either way nothing on it answers any
    // more. Later calls do nothing.
    void close(bool immediately);

    int getLevel() const { return _level; }
    const std::vector<AnimalCard*>& getCards() const { return _cards; }
    const std::shared_ptr<Animal>& getTarget() const { return _target; }
    // The factor the level's cards were shrunk by to fit the window (1: none).
    float getCardFit() const { return _cardFit; }

    ~QuizLayer() override;
    // The background covers the window again; the controls keep to its corners
    // and the cards to their shares of it, as they stand (answered, faded, flying).
    void layOutForWindow() override;

protected:
    struct Setup {
        const char* writer;  // log name
        TextureNames background;
        const std::vector<QuizLevel>* table;
        float idleLimit;
        float enableDelay;     // cards answer this long after the level starts
        float flightDelay;     // the right card waits this long before it flies
        float nextLevelDelay;  // after a right answer
    };

    QuizLayer();
    // `level` is the quiz's class-wide level counter: 0 from the house, else one more.
    bool initQuiz(int& level, bool fromHouse, std::function<void()> onClose, const Setup& setup);

    // The next level of the same quiz, with the same close callback.
    virtual QuizLayer* createNextLevel(std::function<void()> onClose) = 0;
    // The level's extra controls (the speaker), added before the cards are placed
    // so that the cards keep clear of them; `g` is the GUI scale.
    virtual void addControls(const QuizLevel& level, float g) {
        (void)level;
        (void)g;
    }
    // The question at the start of a level (`fromHouse`: the first of the chain).
    virtual void playInitialSequence(bool fromHouse) = 0;
    // After a right answer, with the praise line chosen.
    virtual void playPraise(const std::string& praiseLine) = 0;

    // A control that fades with the buttons after a right answer and that cards
    // keep clear of.
    // `share` gives the control's place as a share of the window's width and
    // height, asked again whenever the window's size changes.
    void addControl(engine::Widget* control, std::function<engine::Vec2()> share);
    engine::Sprite* getBackground() const { return _background; }
    // The window point (W × x, H × y) in the background's space.
    engine::Vec2 toBackground(const engine::Vec2& fraction) const;
    // The share of the window's width and height where a control anchored to
    // `corner` of the visible window goes.
    engine::Vec2 windowShare(const engine::Vec2& corner) const;
    // Stops every effect and the music.
    static void stopSounds();
    std::string targetName() const;
    std::string targetCall() const;
    bool isArabic() const;

    void onExit() override;

private:
    void addButtons(float g);
    void placeCards(const QuizLevel& level);
    // The cards' places and the scale that keeps them clear of each other and of
    // the controls in the window as it is.
    void arrangeCards();
    void enableCards();
    void onCardTap(const std::shared_ptr<Animal>& animal, AnimalCard* card);
    void onWrongCard(AnimalCard* card);
    void onRightCard(AnimalCard* card);
    void showTitle();
    void goToNextLevel();
    // Stops the layer's actions, its listeners and its idle prompts, hides the banner.
    void stopAnswering();

    Setup _setup{};
    int _level = 0;
    std::function<void()> _onClose;                             // handed on to the next level
    engine::Sprite* _background = nullptr;                      // child
    std::vector<engine::Widget*> _controls;                     // children of the background
    std::vector<std::function<engine::Vec2()>> _controlShares;  // one a control
    const QuizLevel* _row = nullptr;                            // in the quiz's table
    std::vector<AnimalCard*> _cards;                            // children of the background
    std::shared_ptr<Animal> _target;
    float _cardFit = 1;
    bool _answered = false;
    bool _closed = false;
    bool _idleRegistered = false;
};

}  // namespace Game
