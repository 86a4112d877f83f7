/*
 * Changes the language 0.7 seconds into the blinking and checks that the button's new label
 * carries on with it.
 */
#include "HomeFixture.h"
#include "core/LocLabel.h"
#include "core/SettingsManager.h"
#include "screens/home/NewGameButton.h"

namespace hometest {
namespace {

using NewGameButtonTest = HomeTest;

TEST_F(NewGameButtonTest, ALanguageChangeRebuildsTheSignInTheNewLanguageAndItKeepsBlinking) {
    auto* button = NewGameButton::create();
    scene->addChild(button);
    seconds(0.7f);
    Game::SettingsManager::shared()->setLanguage(LanguageType::FRENCH);
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_EQ(button->getLabel()->getString(), "Nouveau jeu");
    EXPECT_EQ(button->getLabel()->getParent(), button);
    // A single child means that the old label has gone and does not lie under the new one.
    EXPECT_EQ(button->getChildrenCount(), 1u);
    // The blinking now runs on the new label: red, then white half a second later.
    seconds(0.1f);
    EXPECT_EQ(button->getLabel()->getColor(), engine::Color3B::RED);
    seconds(0.5f);
    EXPECT_EQ(button->getLabel()->getColor(), engine::Color3B::WHITE);
    // The language lives in the shared settings, so English is put back.
    Game::SettingsManager::shared()->setLanguage(LanguageType::ENGLISH);
}

}  // namespace
}  // namespace hometest
