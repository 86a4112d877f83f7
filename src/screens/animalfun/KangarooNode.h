// KangarooNode: the kangaroo of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class KangarooNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static KangarooNode* create() { return engine::create<KangarooNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    KangarooNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
