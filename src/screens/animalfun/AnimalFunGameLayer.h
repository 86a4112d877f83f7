// Game::AnimalFunGameLayer: the Animal Fun play screen, a scene of its own. One
// interactive animal (Game::AnimalNode) on its own background; the close button
// and the back key return to a fresh Animal Fun menu through a spinner and a
// 0.5 s fade. Prompts: one 2 s after opening, then after 25 s idle.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "screens/animalfun/AnimalFunAnimals.h"
#include "screens/animalfun/AnimalFunLayer.h"

namespace Game {

class AnimalNode;

class AnimalFunGameLayer : public AnimalFunLayer {
public:
    static engine::Scene* createScene(AnimalFunAnimals animal);

    bool init(AnimalFunAnimals animal);
    std::string getDescription() const override { return "AnimalFunGameLayer"; }
    void playIdleSoundSequence() override;
    // The animal stands in the middle again, shrunk only as far as this window needs.
    void layOutForWindow() override;

    AnimalFunAnimals getAnimal() const { return _animal; }
    AnimalNode* getAnimalNode() const { return _animalNode; }

protected:
    AnimalFunGameLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    engine::Scene* nextScene() override;

private:
    // Shrinks the animal where its resting pose reaches past the visible window.
    void keepAnimalInWindow();
    AnimalFunAnimals _animal = AnimalFunAnimals::Monkey;
    AnimalNode* _animalNode = nullptr;  // child of the background
};

}  // namespace Game
