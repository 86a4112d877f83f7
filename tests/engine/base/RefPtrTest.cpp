#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace {

using RefPtrTest = testing_support::EngineFixture;

// A node that counts its deletions, so a double release shows as 2 (and as a
// use-after-free under the sanitizer build).
class CountedNode : public engine::Node {
public:
    static int deleted;
    ~CountedNode() override { ++deleted; }
    static CountedNode* make() {
        auto* node = new CountedNode();
        node->init();
        node->autorelease();
        return node;
    }
};
int CountedNode::deleted = 0;

TEST_F(RefPtrTest, KeepsANodeAliveAfterItsParentDropsItAndReleasesItOnce) {
    CountedNode::deleted = 0;
    engine::Scene* scene = runScene();
    engine::RefPtr<CountedNode> kept;
    {
        CountedNode* child = CountedNode::make();
        scene->addChild(child);
        kept = child;
        frames(1);  // the pool's reference is gone: parent and pointer hold it
        EXPECT_EQ(child->getReferenceCount(), 2u);
        child->removeFromParent();
        frames(2);
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(CountedNode::deleted, 0);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getParent(), nullptr);

    // Copies share it; moving transfers the one reference without a release.
    engine::RefPtr<CountedNode> copy = kept;
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    engine::RefPtr<CountedNode> moved = std::move(copy);
    EXPECT_EQ(moved->getReferenceCount(), 2u);
    moved.reset();
    EXPECT_EQ(CountedNode::deleted, 0);

    // Deleted now although the moved-from `copy` is still in scope: it holds nothing.
    kept.reset();
    EXPECT_EQ(CountedNode::deleted, 1);
    kept.reset();  // a second reset releases nothing
    frames(1);
    EXPECT_EQ(CountedNode::deleted, 1);
}

TEST_F(RefPtrTest, AssigningReleasesThePreviousObjectAndSelfAssignmentKeepsIt) {
    CountedNode::deleted = 0;
    engine::RefPtr<CountedNode> pointer = CountedNode::make();
    frames(1);  // drain the pool: the pointer holds the only reference
    pointer = CountedNode::make();
    EXPECT_EQ(CountedNode::deleted, 1);
    CountedNode* raw = pointer.get();
    pointer = raw;  // the same object again must not be released first
    frames(1);
    EXPECT_EQ(CountedNode::deleted, 1);
    EXPECT_EQ(pointer->getReferenceCount(), 1u);
    pointer = nullptr;
    EXPECT_EQ(CountedNode::deleted, 2);
}

}  // namespace
