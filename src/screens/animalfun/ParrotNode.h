// ParrotNode: the parrot of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class ParrotNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static ParrotNode* create() { return engine::create<ParrotNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    ParrotNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
