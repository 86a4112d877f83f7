// Game::AnimalGroupLayer: The viewer of one animal group, opened by the group's house. Until the
// viewer itself is built it names the group and how many animals it holds. It closes with its close
// button and calls the close callback once.
#pragma once

#include <functional>
#include <memory>

#include "content/AnimalGroup.h"
#include "engine/base/Create.h"
#include "screens/home/StandInLayer.h"

namespace Game {

class AnimalGroupLayer : public StandInLayer {
public:
    // Autoreleased; the caller adds it to the home layer.
    static AnimalGroupLayer* create(const std::shared_ptr<AnimalGroup>& group,
                                    std::function<void()> onClose);

    bool init(const std::shared_ptr<AnimalGroup>& group, std::function<void()> onClose);
    std::string getDescription() const override { return "AnimalGroupLayer"; }

protected:
    AnimalGroupLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};

}  // namespace Game
