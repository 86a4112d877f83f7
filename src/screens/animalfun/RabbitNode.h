// RabbitNode: the rabbit of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class RabbitNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static RabbitNode* create() { return engine::create<RabbitNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    RabbitNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
