// Game::CategoryButton: one group's button in the sound board's column. It shows its
// group's normal picture, or the selected picture while its group fills the grid.
#pragma once

#include <functional>

#include "content/AnimalGroupName.h"
#include "engine/base/Create.h"
#include "engine/ui/Button.h"

namespace Game {

class CategoryButton : public engine::Button {
public:
    using Callback = std::function<void(CategoryButton*)>;

    // Autoreleased.
    static CategoryButton* create(AnimalGroupName group, Callback onClick);

    using engine::Button::init;
    bool init(AnimalGroupName group, Callback onClick);
    std::string getDescription() const override { return "CategoryButton"; }

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    AnimalGroupName getGroup() const { return _group; }

protected:
    CategoryButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    AnimalGroupName _group = AnimalGroupName::Animal;
    std::string _normal, _selectedPicture;
    bool _selected = false;
};

}  // namespace Game
