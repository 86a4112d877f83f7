/*
 * Turns an animal into a tappable thumbnail: the animal picks a texture name, the texture manager
 * gives its file, and a tap hands the button to the callback stored in the click listener.
 * setInert changes the flag, the touch switch and the tint together, so that look and behaviour
 * agree.
 */
#include "screens/jigsaw/JigsawAnimalButton.h"

#include "core/TextureManager.h"

namespace {
Game::TextureNames thumbnailOf(Game::JigsawAnimals animal) {
    using T = Game::TextureNames;
    switch (animal) {
        case Game::JigsawAnimals::Elephant:
            return T::JigsawThumbElephant;
        case Game::JigsawAnimals::Giraffe:
            return T::JigsawThumbGiraffe;
        case Game::JigsawAnimals::Kangaroo:
            return T::JigsawThumbKangaroo;
        case Game::JigsawAnimals::Lion:
            return T::JigsawThumbLion;
        case Game::JigsawAnimals::Monkey:
            return T::JigsawThumbMonkey;
        case Game::JigsawAnimals::Parrot:
            return T::JigsawThumbParrot;
        case Game::JigsawAnimals::Rabbit:
            return T::JigsawThumbRabbit;
    }
    // Reached only by a value outside the enum, which then shows the elephant.
    return T::JigsawThumbElephant;
}

const engine::Color3B kInertTint(110, 110, 110);
}  // namespace

JigsawAnimalButton* JigsawAnimalButton::create(Game::JigsawAnimals animal, Callback onTap) {
    return engine::create<JigsawAnimalButton>(animal, std::move(onTap));
}

bool JigsawAnimalButton::init(Game::JigsawAnimals animal, Callback onTap) {
    if (!Button::init()) return false;
    _animal = animal;
    loadTextures(Game::TextureManager::shared()->getTextureFileName(thumbnailOf(animal)), "", "");
    setTouchEnabled(true);
    setPressedActionEnabled(true);
    setCascadeColorEnabled(true);
    // The flag is read at tap time, so a later setInert needs no new listener.
    addClickEventListener([this, onTap = std::move(onTap)](engine::Ref*) {
        if (onTap && !_inert) onTap(this);
    });
    return true;
}

void JigsawAnimalButton::setInert(bool inert) {
    _inert = inert;
    setTouchEnabled(!inert);
    setColor(inert ? kInertTint : engine::Color3B::WHITE);
}
