/*
 * Gives a category button its two pictures and switches between them. Creation looks up both file
 * names for the group, shows the normal one and passes taps to the owner's callback. A tap does
 * not change the selection by itself; the owner calls setSelected(), since it alone knows the
 * other buttons.
 */
#include "screens/browsing/CategoryButton.h"

#include <map>

#include "core/TextureManager.h"

namespace Game {

namespace {
struct Pictures {
    TextureNames normal, selected;
};

Pictures picturesOf(AnimalGroupName group) {
    using T = TextureNames;
    static const std::map<AnimalGroupName, Pictures> table = {
        {AnimalGroupName::Animal, {T::SoundboardThumbAnimalNormal, T::SoundboardThumbAnimalActive}},
        {AnimalGroupName::Birds, {T::SoundboardThumbBirdsNormal, T::SoundboardThumbBirdsActive}},
        {AnimalGroupName::Insects,
         {T::SoundboardThumbInsectNormal, T::SoundboardThumbInsectActive}},
        {AnimalGroupName::Reptiles,
         {T::SoundboardThumbReptilesNormal, T::SoundboardThumbReptilesActive}},
        {AnimalGroupName::SeaAnimals,
         {T::SoundboardThumbSeaAnimalsNormal, T::SoundboardThumbSeaAnimalsActive}},
        {AnimalGroupName::AnimalBabies,
         {T::SoundboardThumbAnimalBabiesNormal, T::SoundboardThumbAnimalBabiesActive}},
    };
    // Throws std::out_of_range for a group without an entry, so a new group needs its pictures
    // added above.
    return table.at(group);
}
}  // namespace

CategoryButton* CategoryButton::create(AnimalGroupName group, Callback onClick) {
    return engine::create<CategoryButton>(group, std::move(onClick));
}

bool CategoryButton::init(AnimalGroupName group, Callback onClick) {
    if (!engine::Button::init()) return false;
    _group = group;
    Pictures pictures = picturesOf(group);
    auto textures = TextureManager::shared();
    _normal = textures->getTextureFileName(pictures.normal);
    _selectedPicture = textures->getTextureFileName(pictures.selected);
    // Loads the first picture, so both file names must be set by now.
    setSelected(false);
    addClickEventListener([this, onClick = std::move(onClick)](engine::Ref*) {
        if (onClick) onClick(this);
    });
    return true;
}

// Pressed and unpressed use the same picture, so touching the button does not look like selecting
// it.
void CategoryButton::setSelected(bool selected) {
    _selected = selected;
    const std::string& picture = selected ? _selectedPicture : _normal;
    loadTextures(picture, picture, "");
}

}  // namespace Game
