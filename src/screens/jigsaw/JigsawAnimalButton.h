// JigsawAnimalButton: one animal's thumbnail on the jigsaw selection's stage. A tap
// reports the button itself. A button whose puzzles cannot be played is inert:
// dimmed, it takes no touch.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Create.h"
#include "engine/ui/Button.h"
#include "screens/jigsaw/JigsawAnimals.h"

class JigsawAnimalButton : public engine::Button {
public:
    using Callback = std::function<void(JigsawAnimalButton*)>;
    // Autoreleased.
    static JigsawAnimalButton* create(Game::JigsawAnimals animal, Callback onTap);

    bool init(Game::JigsawAnimals animal, Callback onTap);
    std::string getDescription() const override { return "JigsawAnimalButton"; }

    Game::JigsawAnimals getAnimal() const { return _animal; }
    // Inert: no touch, drawn dimmed.
    void setInert(bool inert);
    bool isInert() const { return _inert; }

protected:
    JigsawAnimalButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    Game::JigsawAnimals _animal = Game::JigsawAnimals::Elephant;
    bool _inert = false;
};
