// The game's services on a clean director with a running scene, and one finger
// whose touches go through the real event dispatch.
#pragma once

#include "support/Finger.h"
#include "support/ServicesFixture.h"

namespace uitest {

class UiTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        scene = runScene();
    }

    void touchDown(engine::Vec2 at) { _finger.down(at); }
    void touchMove(engine::Vec2 to) { _finger.move(to); }
    void touchUp() { _finger.up(); }
    void touchCancel() { _finger.cancel(); }
    void tap(engine::Vec2 at) { _finger.tap(at); }
    // The window point of a node's centre.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    engine::Scene* scene = nullptr;

private:
    testing_support::Finger _finger;
};

}  // namespace uitest
