// AnimalButton: one framed thumbnail of the sound board's grid. A tap (a touch that
// begins and ends on it and travels at most kTapDistance points, since a longer move
// scrolls the grid) stops every thumbnail's wiggle, plays one of the animal's calls
// and wiggles this one for kTapAnimationTime seconds.
//
// liveAnimalButtons lists every AnimalButton in existence: a button joins it when
// constructed and leaves it when destroyed. The idle hint picks from it.
#pragma once

#include <memory>
#include <vector>

#include "content/Animal.h"
#include "content/AnimalGroupName.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace Game {
class SoundboardLayer;
}

class AnimalButton : public engine::Button {
public:
    static std::vector<AnimalButton*> liveAnimalButtons;

    static constexpr float kTapDistance = 25;  // design points
    static constexpr float kTapAnimationTime = 2;
    static constexpr float kThumbnailShare = 0.8f;  // of the frame's height
    static constexpr unsigned kFiniteRepeats = 5;

    // Autoreleased. `layer` is the sound board that holds the grid (an ancestor).
    static AnimalButton* create(Game::AnimalGroupName group, std::shared_ptr<Game::Animal> animal,
                                Game::SoundboardLayer* layer, const engine::Vec2& position);
    ~AnimalButton() override;

    using engine::Button::init;
    bool init(Game::AnimalGroupName group, std::shared_ptr<Game::Animal> animal,
              Game::SoundboardLayer* layer, const engine::Vec2& position);
    std::string getDescription() const override { return "AnimalButton"; }

    // One of the three one-second wiggles, chosen at random: repeated until stopped,
    // or (finite) five times and then stopped.
    void startAnimation(bool finite);
    // Back to rest: no actions, scale 1, the frame pictures, the home position.
    void stopAnimation();

    const std::shared_ptr<Game::Animal>& getAnimal() const { return _animal; }
    const engine::Vec2& getHomePosition() const { return _home; }
    void setHomePosition(const engine::Vec2& position) { _home = position; }
    engine::Sprite* getThumbnail() const { return _thumbnail; }

protected:
    AnimalButton();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    bool containsTouch(const engine::Vec2& location) const;
    void onTap();
    void showFrames(const std::string& normal, const std::string& pressed);

    std::shared_ptr<Game::Animal> _animal;
    Game::SoundboardLayer* _layer = nullptr;  // an ancestor
    std::string _frame, _activeFrame;
    engine::Vec2 _home;
    engine::Sprite* _thumbnail = nullptr;  // child
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
