// LionNode: the lion of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class LionNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static LionNode* create() { return engine::create<LionNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    LionNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
