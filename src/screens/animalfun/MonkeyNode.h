// MonkeyNode: the monkey of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class MonkeyNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static MonkeyNode* create() { return engine::create<MonkeyNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MonkeyNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
