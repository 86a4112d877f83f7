/*
 * Checks the scrolling town map: which houses the tap hint may choose, where the map reopens and
 * which way the sparrow faces. Positions are the x of the scroll view's inner container, which
 * runs from 0 at the left end down to 1600 - 3200 = -1600 at the right. A map that leaves the
 * scene saves its position in a static field, and the next one starts from there.
 */
#include "HomeFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "screens/home/TownMapLayer.h"

namespace hometest {
namespace {

using Game::HouseType;
using Game::TownMapLayer;
using TownMapLayerTest = HomeTest;

// Keeps the order of the houses, so the comparison checks the list order too.
std::vector<HouseType> typesOf(const std::vector<Game::HouseButton*>& houses) {
    std::vector<HouseType> types;
    types.reserve(houses.size());
    for (Game::HouseButton* h : houses) types.push_back(h->getType());
    return types;
}

// The tapping hands shown on the map's houses.
size_t tapHands(const TownMapLayer* map) {
    size_t hands = 0;
    for (Game::HouseButton* h : map->getHouses())
        for (engine::Node* child : h->getChildren()) {
            // Null for children that are not sprites. The hands are told from other sprites by the
            // folder of their texture.
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getPath().find("home_screen/tap_animation/") !=
                    std::string::npos)
                ++hands;
        }
    return hands;
}

TEST_F(TownMapLayerTest, TheTapHintPicksOnlyWhollyVisibleHouses) {
    Game::HomeScene* home = openHome();
    // At the left end of a 1600 x 800 window, in list order.
    EXPECT_EQ(
        typesOf(home->getTownMap()->getFullyVisibleHouses()),
        (std::vector<HouseType>{HouseType::Soundboard, HouseType::Jigsaw, HouseType::AnimalFun,
                                HouseType::Animals, HouseType::Birds, HouseType::Favorites}));
    // Called directly instead of waiting for idle time; several houses qualify, yet one hand
    // appears.
    home->getTownMap()->onIdle();
    EXPECT_EQ(tapHands(home->getTownMap()), 1u);
}

TEST_F(TownMapLayerTest, NoHintWhenNoHouseIsWhollyVisible) {
    // A window narrower than any house.
    engine::Director::getInstance()->setWinSize(engine::Size(200, 800));
    Game::HomeScene* home = openHome();
    EXPECT_TRUE(home->getTownMap()->getFullyVisibleHouses().empty());
    home->getTownMap()->onIdle();
    EXPECT_EQ(tapHands(home->getTownMap()), 0u);
}

TEST_F(TownMapLayerTest, TheNextMapOpensWhereTheLastOneWasLeftWithinItsOwnEnds) {
    Game::HomeScene* home = openHome();
    engine::ScrollView* view = home->getTownMap()->getScrollView();
    view->setInnerContainerPosition(engine::Vec2(-1200, 0));
    // Taking the map off the scene is what saves its position.
    scene->removeAllChildren();
    frames(1);
    EXPECT_FLOAT_EQ(TownMapLayer::_lastPositionX, -1200);

    home = openHome();
    EXPECT_FLOAT_EQ(home->getTownMap()->getScrollView()->getInnerContainerPosition().x, -1200);
    EXPECT_TRUE(home->getTownMap()->getSparrow()->isFlippedX())
        << "scrolled past a third: it points left";

    // Saved in a narrower window, the position may lie past this window's right end.
    scene->removeAllChildren();
    // Beyond the right end at -1600, so the new map has to stop there.
    TownMapLayer::_lastPositionX = -5000;
    home = openHome();
    EXPECT_FLOAT_EQ(home->getTownMap()->getScrollView()->getInnerContainerPosition().x,
                    1600 - 3200);
}

TEST_F(TownMapLayerTest, TheSparrowTurnsAtAThirdOfTheMap) {
    TownMapLayer* map = openHome()->getTownMap();
    // About -1066.67. The turning point itself already counts as past: third + 1 keeps the sparrow
    // unflipped, third flips it.
    const float third = -3200.0f / 3;
    for (auto [x, flipped] :
         {std::pair{0.0f, false}, {third + 1, false}, {third, true}, {-1600.0f, true}}) {
        map->getScrollView()->setInnerContainerPosition(engine::Vec2(x, 0));
        map->updateSparrow();
        engine::Sprite* sparrow = map->getSparrow();
        EXPECT_EQ(sparrow->isFlippedX(), flipped) << x;
        // Flipped it sits 10 from the left edge, otherwise 10 from the right: 1600 - 10 = 1590.
        EXPECT_FLOAT_EQ(flipped ? sparrow->getLeftEdge() : sparrow->getRightEdge(),
                        flipped ? 10 : 1590)
            << x;
    }
}

}  // namespace
}  // namespace hometest
