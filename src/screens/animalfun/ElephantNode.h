// ElephantNode: the elephant of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class ElephantNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static ElephantNode* create() { return engine::create<ElephantNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    ElephantNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
