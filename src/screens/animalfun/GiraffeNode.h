// GiraffeNode: the giraffe of the Animal Fun play screen (see Game::AnimalNode).
#pragma once

#include "engine/base/Create.h"
#include "screens/animalfun/AnimalNode.h"

class GiraffeNode : public Game::AnimalNode {
public:
    // Autoreleased.
    static GiraffeNode* create() { return engine::create<GiraffeNode>(); }
    bool init() override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    GiraffeNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
