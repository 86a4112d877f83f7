// Game::Spinwheel: a modal loading spinner in the window's centre, its top part
// turning once a second. The caller adds it and removes it when the work is done.
#pragma once

#include "engine/base/Create.h"
#include "ui/ModalLayer.h"

namespace engine {
class Sprite;
}

namespace Game {

class Spinwheel : public ModalLayer {
public:
    // Autoreleased.
    static Spinwheel* create();

    bool init() override;
    std::string getDescription() const override { return "Spinwheel"; }
    void layOutForWindow() override;

    engine::Sprite* getBackground() const { return _background; }
    engine::Sprite* getWheel() const { return _wheel; }

protected:
    Spinwheel() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::Sprite* _background = nullptr;  // child
    engine::Sprite* _wheel = nullptr;       // child of the background
};

}  // namespace Game
