/*
 * Follows a house from the tap to the screen or message it opens, and back to the town.
 * HouseButton::houseActionInProgress is the state the houses share: while it is set a house
 * refuses touches, and the callback from makeCloseCallback clears it and resumes the home screen's
 * back key. The fixture resets the flag around each test. Where a house opens after a delay, the
 * test lets 1.6 seconds pass before it looks for the result among the home layer's children.
 */
#include <optional>

#include "HomeFixture.h"
#include "content/AnimalsManager.h"
#include "core/SettingsManager.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/browsing/AnimalGroupLayer.h"
#include "screens/browsing/FavoritesLayer.h"
#include "screens/home/HouseButton.h"
#include "ui/IconButton.h"
#include "ui/WarningMessageBox.h"

namespace hometest {
namespace {

using Game::HouseButton;
using Game::HouseType;
using HouseButtonTest = HomeTest;

// Compares endings only, so the folders in front of the asset's own path do not matter. One match
// is enough, and an empty list gives false.
bool endsWith(const std::vector<std::string>& paths, const std::string& tail) {
    for (const std::string& p : paths)
        if (p.ends_with(tail)) return true;
    return false;
}

TEST_F(HouseButtonTest, TheCloseCallbackRestoresTheHomeScreenOnceOnly) {
    Game::HomeScene* home = openHome();
    // The callback is made before the flag and the pause are set, so it has to act on the state it
    // finds when called.
    std::function<void()> onClose = HouseButton::makeCloseCallback(home);
    HouseButton::houseActionInProgress = true;
    home->setKeyboardListenerPaused(true);
    onClose();
    EXPECT_FALSE(HouseButton::houseActionInProgress);
    // The first call must undo both: with either left over, the houses or the back key would stay
    // dead after the screen closed.
    EXPECT_FALSE(home->isKeyboardListenerPaused());
    // Another house has opened its screen since: a stray second call must not free it.
    HouseButton::houseActionInProgress = true;
    home->setKeyboardListenerPaused(true);
    onClose();
    EXPECT_TRUE(HouseButton::houseActionInProgress);
    EXPECT_TRUE(home->isKeyboardListenerPaused());
}

TEST_F(HouseButtonTest, WithoutSpokenWordsTheScreenOpensAtOnceAndNothingIsSaid) {
    Game::SettingsManager::shared()->setPronounceWordsEnabled(false);
    Game::HomeScene* home = openHome();
    HouseButton* birds = house(home, HouseType::Birds);
    EXPECT_FLOAT_EQ(birds->getOpenDelay(), 0);
    recording->clearCalls();
    tap(centreOf(birds));
    // Two frames are enough because the delay is 0; with a delay the screen would not be there
    // yet.
    frames(2);
    EXPECT_EQ(childrenOf(home, "AnimalGroupLayer").size(), 1u);
    // Only the first bird's call, which the switch never silences.
    for (const std::string& path : played()) EXPECT_NE(path.find("/voice/"), std::string::npos);
}

TEST_F(HouseButtonTest, NoHouseTakesATouchWhileAScreenIsOpen) {
    Game::HomeScene* home = openHome();
    HouseButton* birds = house(home, HouseType::Birds);
    HouseButton::houseActionInProgress = true;
    // The touch is split into down and up so that the scale can be read while the finger still
    // rests on the house.
    touchDown(centreOf(birds));
    EXPECT_FLOAT_EQ(birds->getScale(), 1) << "a refused touch does not press the house";
    touchUp();
    // Longer than the 1.6 seconds in which a house opens elsewhere, so a screen that was merely
    // delayed would show up too.
    seconds(2);
    EXPECT_TRUE(childrenOf(home, "AnimalGroupLayer").empty());
}

TEST_F(HouseButtonTest, TheFavoritesHouseOpensTheViewerOnceThereIsAFavorite) {
    // One favourite, the first animal of the first group, decides between the viewer and the
    // message box.
    Game::AnimalsManager::shared()->getGroups().at(0)->animals.at(0)->setInFavorites(true);
    Game::HomeScene* home = openHome();
    tap(centreOf(house(home, HouseType::Favorites)));
    seconds(1.6f);
    EXPECT_EQ(childrenOf(home, "FavoritesLayer").size(), 1u);
    EXPECT_TRUE(endsWith(played(), "animals/group_names/favorites_en.mp3"));
    EXPECT_TRUE(childrenOf(home, "WarningMessageBox").empty());
}

// The tree house's looping parts: paused or not, the same for all of them.
std::optional<bool> treeHousePaused(HouseButton* treeHouse) {
    // Empty until the first skeleton child is seen. An empty result equals neither true nor false,
    // so a tree house without skeletons fails both kinds of check in the test below.
    std::optional<bool> paused;
    for (engine::Node* child : treeHouse->getChildren()) {
        if (!dynamic_cast<engine::SkeletonNode*>(child)) continue;
        // One part paused and another running gives the empty result, so a half-paused house
        // cannot pass as either.
        if (paused && *paused != child->isPaused()) return std::nullopt;
        paused = child->isPaused();
    }
    return paused;
}

TEST_F(HouseButtonTest, TheDimmedTownHoldsItsAnimationsWhileAScreenOrMessageLiesOverIt) {
    Game::HomeScene* home = openHome();
    HouseButton* treeHouse = house(home, HouseType::AnimalFun);
    ASSERT_EQ(treeHousePaused(treeHouse), false);

    tap(centreOf(house(home, HouseType::Birds)));
    seconds(1.6f);
    auto viewers = childrenOf(home, "AnimalGroupLayer");
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(treeHousePaused(treeHouse), true) << "under the group viewer";
    static_cast<Game::AnimalGroupLayer*>(viewers[0])->close();  // the child lock keeps taps out
    // Gives the viewer time to close before the animations are read again.
    seconds(1);
    EXPECT_EQ(treeHousePaused(treeHouse), false) << "the viewer closed";

    // No favourites yet: the house shows a message instead of its screen.
    tap(centreOf(house(home, HouseType::Favorites)));
    seconds(1.6f);
    auto boxes = childrenOf(home, "WarningMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(treeHousePaused(treeHouse), true) << "under the message";
    tap(centreOf(static_cast<Game::WarningMessageBox*>(boxes[0])->getCloseButton()));
    seconds(1);
    EXPECT_EQ(treeHousePaused(treeHouse), false) << "the message closed";
}

TEST_F(HouseButtonTest, AScreenClosedTwiceQuicklyCallsItsCallbackOnce) {
    int calls = 0;
    auto* screen = Game::AnimalGroupLayer::create(nullptr, [&] { ++calls; });
    scene->addChild(screen);
    frames(1);
    tap(centreOf(screen->getCloseButton()));
    tap(centreOf(screen->getCloseButton()));
    // A third request, straight to the method, comes before the test lets any time pass for the
    // closing to finish.
    screen->close();
    seconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(childrenOf(scene, "AnimalGroupLayer").empty()) << "the screen removed itself";
}

}  // namespace
}  // namespace hometest
