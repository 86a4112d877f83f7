// The game's services on a clean director over the built asset tree (the real
// catalogue and pictures), with one finger through the real event dispatch.
#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "src/ui/UiFixture.h"

namespace quiztest {

class QuizTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(
            std::string(MOXALO_TEST_BIN_DIR) + "/assets/");
    }
    void TearDown() override {
        scene->removeAllChildren();
        frames(1);
        UiTest::TearDown();
    }
};

}  // namespace quiztest
