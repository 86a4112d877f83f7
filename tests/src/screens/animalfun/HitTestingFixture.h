// A skeleton node with one slot of each kind, posed by turned and scaled bones,
// inside a moved and scaled parent as the play screen has it.
#pragma once

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonFixtures.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/SkeletonHitTesting.h"
#include "support/EngineFixture.h"

namespace hittesting {

// Bones: "turned" at (100, 50) turned 90 degrees and stretched 2x along its x;
// "tilted" at (500, 300) turned 45 degrees; "flipped" at (-200, -100) turned 180
// degrees at half size; "upright" at (300, 100) turned 90 degrees, which pulls the
// weighted mesh with the root.
inline const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "turned", "parent": "root", "x": 100, "y": 50, "rotation": 90, "scaleX": 2},
    {"name": "tilted", "parent": "root", "x": 500, "y": 300, "rotation": 45},
    {"name": "flipped", "parent": "root", "x": -200, "y": -100, "rotation": 180, "scaleX": 0.5, "scaleY": 0.5},
    {"name": "upright", "parent": "root", "x": 300, "y": 100, "rotation": 90}
  ],
  "slots": [
    {"name": "region", "bone": "turned", "attachment": "body"},
    {"name": "diamond", "bone": "tilted", "attachment": "eye"},
    {"name": "mesh", "bone": "flipped", "attachment": "mesh"},
    {"name": "weighted", "bone": "root", "attachment": "mesh"},
    {"name": "eye", "bone": "root", "attachment": "eye"},
    {"name": "plain", "bone": "root", "attachment": "mesh"},
    {"name": "empty", "bone": "root"},
    {"name": "box", "bone": "root", "attachment": "box"}
  ],
  "skins": {"default": {
    "region": {"body": {"width": 20, "height": 10}},
    "diamond": {"eye": {"width": 20, "height": 20}},
    "mesh": {"mesh": {"type": "mesh", "vertices": [0, 0, 40, 0, 0, 20], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "weighted": {"mesh": {"type": "skinnedmesh",
      "vertices": [1, 0, 300, 0, 1,   1, 4, 10, 0, 1,   2, 0, 320, 0, 0.5, 4, 20, 0, 0.5],
      "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "plain": {"mesh": {"type": "mesh", "vertices": [-50, -40, -10, -40, -50, -20], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}},
    "eye": {"eye": {"x": 900, "y": 700, "width": 16, "height": 16},
            "eye-closed": {"x": 900, "y": 700, "width": 16, "height": 4}},
    "box": {"box": {"type": "boundingbox", "vertices": [0, 0, 50, 0, 50, 50]}}
  }},
  "animations": {
    "blink": {"slots": {"eye": {"attachment": [{"time": 0, "name": "eye-closed"}]}}}
  }
})";

class SkeletonHitTestingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        // The play screen's layout: the animal's parent moved and scaled, the
        // skeleton node at its origin unscaled.
        parent = engine::Node::create();
        parent->setPosition(400, 200);
        parent->setScale(0.5f);
        scene->addChild(parent);
        node = engine::SkeletonNode::createWithData(skeleton_fixtures::load(kSkeleton));
        ASSERT_TRUE(node->isLoaded());
        parent->addChild(node);
        node->updateWorldTransform();
    }
    // The window point of a point of the skeleton's space.
    engine::Vec2 world(float x, float y) const {
        return parent->convertToWorldSpace(engine::Vec2(x, y));
    }
    const engine::spSlot* slot(const char* name) { return node->findSlot(name); }

    engine::Scene* scene = nullptr;
    engine::Node* parent = nullptr;
    engine::SkeletonNode* node = nullptr;
};

}  // namespace hittesting
