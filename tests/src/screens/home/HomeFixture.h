// The home screen on the real director, over the built asset tree, with the
// game's services fresh for each test and one finger whose touches go through the
// real event dispatch. The download manager's events can be handed in as the
// engine would deliver them (from the download tests' fixture).
#pragma once

#include "engine/platform/FileUtils.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HouseButton.h"
#include "screens/home/TownMapLayer.h"
#include "src/downloads/DownloadFixture.h"
#include "support/Finger.h"
#include "ui/WarningMessageBox.h"

namespace hometest {

class HomeTest : public downloadtest::DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(
            std::string(MOXALO_TEST_BIN_DIR) + "/assets/");
        resetShared();
    }
    void TearDown() override {
        scene->removeAllChildren();
        resetShared();
        DownloadTest::TearDown();
    }

    // A home layer on the running scene, entered.
    Game::HomeScene* openHome(bool firstEntry = false) {
        Game::HomeScene* home = Game::HomeScene::create(firstEntry);
        scene->addChild(home);
        frames(1);
        return home;
    }

    void touchDown(engine::Vec2 at) { _finger.down(at); }
    void touchUp() { _finger.up(); }
    void tap(engine::Vec2 at) { _finger.tap(at); }
    // The window point of a node's centre.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // Direct children of `parent` of one class (as dumps name it).
    static std::vector<engine::Node*> childrenOf(const engine::Node* parent,
                                                 const std::string& type) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getDescription() == type) found.push_back(child);
        return found;
    }
    Game::HouseButton* house(Game::HomeScene* home, Game::HouseType type) {
        for (Game::HouseButton* h : home->getTownMap()->getHouses())
            if (h->getType() == type) return h;
        return nullptr;
    }
    std::vector<std::string> played() const { return recording->getPlayedEffects(); }

private:
    static void resetShared() {
        Game::HouseButton::houseActionInProgress = false;
        Game::TownMapLayer::_lastPositionX = 0;
        Game::WarningMessageBox::liveMessageBoxCount = 0;
    }
    testing_support::Finger _finger;
};

}  // namespace hometest
