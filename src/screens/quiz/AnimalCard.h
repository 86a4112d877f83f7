// Game::AnimalCard: the picture card of both quizzes: one of its animal's pictures
// on a frame, zooming while pressed. A card is created disabled; the quiz enables it
// when the child may answer.
//
// Only one card's touch is handled at a time, across every card of both quizzes: a
// touch that begins while another card is held is not taken (that card does not
// press), and the card whose touch began calls the tap handler when that touch
// ends, lifted inside or outside it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Create.h"
#include "engine/ui/Button.h"

namespace Game {

class Animal;

class AnimalCard : public engine::Button {
public:
    using TapHandler = std::function<void(std::shared_ptr<Animal>, AnimalCard*)>;

    static constexpr float kFrameBorder = 6;

    // Autoreleased. `picture`: the one of the animal's pictures it shows.
    static AnimalCard* create(std::shared_ptr<Animal> animal, TapHandler onTap,
                              const std::string& picture);
    // The card whose touch is in progress, or null.
    static AnimalCard* getActiveCard() { return s_activeCard; }

    bool init(std::shared_ptr<Animal> animal, TapHandler onTap, const std::string& picture);
    ~AnimalCard() override;
    void onExit() override;

    std::string getDescription() const override { return "AnimalCard"; }
    // Scene dumps name the animal, so a flow can tell the cards apart.
    std::string getDumpText() const override;

    const std::shared_ptr<Animal>& getAnimal() const { return _animal; }
    // The card with its frame, in its own points.
    engine::Size getFramedSize() const;

protected:
    AnimalCard() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    void onTouch(TouchEventType type);
    void releaseActive();

    static AnimalCard* s_activeCard;  // not retained; cleared when that card goes

    std::shared_ptr<Animal> _animal;
    TapHandler _onTap;
};

}  // namespace Game
