// Game::ModeButton: one of the two mode choices of the jigsaw selection ("Normal
// Mode", "Challenge Mode"): the mode picture with a marker and a localised label.
// Chosen, the marker shows and the label turns yellow; otherwise the marker hides
// and the label is white.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Create.h"
#include "engine/ui/Button.h"

namespace engine {
class Sprite;
}

namespace Game {

class LocLabel;

class ModeButton : public engine::Button {
public:
    // Autoreleased; `key` is the string key of the label.
    static ModeButton* create(std::string key, std::function<void()> onTap);

    bool init(std::string key, std::function<void()> onTap);
    std::string getDescription() const override { return "ModeButton"; }

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    LocLabel* getLabel() const { return _label; }
    engine::Sprite* getMarker() const { return _marker; }

protected:
    ModeButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    bool _selected = false;
    LocLabel* _label = nullptr;         // child
    engine::Sprite* _marker = nullptr;  // child
};

}  // namespace Game
