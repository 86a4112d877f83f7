#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "src/ui/UiFixture.h"
#include "ui/IconButton.h"
#include "ui/Toast.h"
#include "ui/WarningMessageBox.h"

using Game::Toast;
using Game::WarningMessageBox;

namespace {

class MessageTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        WarningMessageBox::liveMessageBoxCount = 0;
        writeFile("localized/localized_en", "\"HoldLonger\" = \"Hold the button longer\";\n");
    }
    bool onScene(engine::Node* node) const {
        const auto& children = scene->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }
    // Taps the box's close button where it is drawn once the box has opened.
    void tapClose(WarningMessageBox* box) {
        engine::Node* close = box->getCloseButton();
        tap(close->getParent()->convertToWorldSpace(close->getPosition()));
    }
};

TEST_F(MessageTest, CountsBoxesUntilTheirCloseButtonIsTapped) {
    auto* first = WarningMessageBox::create("HoldLonger", false);
    auto* second = WarningMessageBox::createWithString("Second", false);
    auto* stays = WarningMessageBox::createWithString("Stays", true);
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(stays);
    EXPECT_EQ(WarningMessageBox::liveMessageBoxCount, 3);
    EXPECT_EQ(first->getLabel()->getString(), "Hold the button longer");
    EXPECT_EQ(first->getLocalZOrder(), 1);
    seconds(0.3f);

    // The box on top takes every touch: its own close button still answers, and
    // a second tap while it fades is not counted twice.
    tapClose(stays);  // hidden: nothing happens
    EXPECT_EQ(WarningMessageBox::liveMessageBoxCount, 3);
    stays->removeFromParent();
    tapClose(second);
    tapClose(second);
    EXPECT_EQ(WarningMessageBox::liveMessageBoxCount, 2);
    seconds(0.3f);
    EXPECT_FALSE(onScene(second));
    tapClose(first);
    seconds(0.3f);
    EXPECT_FALSE(onScene(first));
    EXPECT_EQ(WarningMessageBox::liveMessageBoxCount, 1);  // the hidden box is never subtracted
}

TEST_F(MessageTest, ToastShowsItsTextAndRemovesItself) {
    auto* toast = Toast::create("HoldLonger");
    scene->addChild(toast);
    EXPECT_EQ(toast->getLabel()->getString(), "Hold the button longer");
    EXPECT_EQ(Toast::createWithString("Plain")->getLabel()->getString(), "Plain");
    seconds(0.5f);
    EXPECT_TRUE(onScene(toast));
    EXPECT_LT(toast->getPanel()->getDisplayedOpacity(), 255);
    seconds(0.4f);
    EXPECT_FALSE(onScene(toast));
}

}  // namespace
