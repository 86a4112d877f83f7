// The browsing screens where content is missing (an empty catalogue: no group, no
// favourite) and the sound board's grid of thumbnails on the real catalogue.
#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "screens/browsing/AnimalButton.h"
#include "screens/browsing/AnimalGroupLayer.h"
#include "screens/browsing/CategoryButton.h"
#include "screens/browsing/FavoritesLayer.h"
#include "screens/browsing/SoundboardLayer.h"
#include "src/screens/home/HomeFixture.h"
#include "src/ui/UiFixture.h"
#include "ui/IconButton.h"

namespace {

using Game::AnimalViewerLayer;

// No catalogue is loaded by this fixture, so the screens meet a null group and an empty list of
// favourites.
class EmptyContentTest : public uitest::UiTest {};

TEST_F(EmptyContentTest, ViewersWithoutAnimalsShowTheErrorPictureStaySilentAndStillClose) {
    int closed = 0;
    auto onClose = [&closed] { ++closed; };
    // Each made just before it is added: autoreleased objects go at the frame's end.
    std::function<AnimalViewerLayer*()> makers[] = {
        [&] { return Game::AnimalGroupLayer::create(nullptr, onClose); },
        [&] { return Game::FavoritesLayer::create(onClose); },
    };
    // The makers are called one at a time, so each viewer is opened, checked and closed before the
    // next one exists.
    for (const auto& make : makers) {
        AnimalViewerLayer* viewer = make();
        SCOPED_TRACE(viewer->getDescription());
        scene->addChild(viewer);
        seconds(1);
        // Sounds played while the viewer opened are dropped; only those asked for by the three
        // calls below count.
        recording->clearCalls();
        EXPECT_EQ(viewer->getCurrentAnimal(), nullptr);
        // With no current animal, paging and playing have nothing to act on and must simply
        // return.
        viewer->showNext(0);
        viewer->showPrev(0);
        viewer->playSound();
        for (const auto& call : recording->getCalls()) EXPECT_NE(call.verb, "playEffect");
        for (Game::IconButton* button :
             {viewer->getNextButton(), viewer->getPrevButton(), viewer->getFavoriteButton(),
              viewer->getNotFavoriteButton(), viewer->getAudioButton()})
            EXPECT_FALSE(button->isVisible());
        EXPECT_TRUE(viewer->getCloseButton()->isVisible());
        // The picture still has a texture although there is no animal to show: that is the error
        // picture.
        EXPECT_NE(viewer->getPicture()->getNormalRenderer()->getTexture(), nullptr);
        // A tap on the error picture must not close the viewer; an extra onClose would push the
        // final count past 2.
        tap(centreOf(viewer->getPicture()));
        tap(centreOf(viewer->getCloseButton()));
        // Closing takes a moment, and the viewer leaves the scene only after it, so the next one
        // must wait.
        seconds(0.5f);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(scene->getChildren().empty()) << "both removed themselves";
}

TEST_F(EmptyContentTest, TheBoardWithoutAGroupHasAnEmptyGridAndItsIdleHintOnlySpeaks) {
    int closed = 0;
    auto* board = Game::SoundboardLayer::create([&closed] { ++closed; });
    scene->addChild(board);
    seconds(1);
    EXPECT_EQ(board->getGrid(), nullptr);
    // Choosing a category works without a grid: the selection still moves to the tapped button.
    tap(centreOf(board->getCategoryButtons()[2]));
    EXPECT_TRUE(board->getCategoryButtons()[2]->isSelected());
    EXPECT_FALSE(board->getCategoryButtons()[0]->isSelected());
    // Forgets the sounds of opening and tapping, so that the list below holds the hint's alone.
    recording->clearCalls();
    // Calls the idle handler directly instead of waiting for the dispatcher to find the screen
    // idle.
    board->onIdle(Game::IdleActionDispatcher::shared());
    std::vector<std::string> asked;
    for (const auto& call : recording->getCalls())
        if (call.verb == "playEffect") asked.push_back(call.path);
    ASSERT_EQ(asked.size(), 1u) << "the prompt, and no thumbnail";
    EXPECT_NE(asked[0].find("tap_the_animal_to_hear_its_sound"), std::string::npos);
    EXPECT_TRUE(Game::IdleActionDispatcher::shared()->hasListener(board));
    board->close();
    // The board stops listening as soon as close() is called, half a second before onClose is
    // checked, so no idle hint can reach a board that is on its way out.
    EXPECT_FALSE(Game::IdleActionDispatcher::shared()->hasListener(board));
    seconds(0.5f);
    EXPECT_EQ(closed, 1);
}

class SoundboardGridTest : public hometest::HomeTest {};

TEST_F(SoundboardGridTest, EachGroupFillsFourColumnsFromTheTopAndOnlyItsButtonsLive) {
    auto* board = Game::SoundboardLayer::create(nullptr);
    scene->addChild(board);
    frames(2);
    auto groups = Game::AnimalsManager::shared();
    // The same board shows both groups in turn, so the second round also proves that the first
    // group's buttons are gone: any left over would raise the live count above the group's size.
    for (Game::AnimalGroupName group :
         {Game::AnimalGroupName::Reptiles, Game::AnimalGroupName::Animal}) {
        SCOPED_TRACE(Game::getAnimalGroupNameString(group));
        board->showAnimals(group);
        frames(1);  // the button made only to measure is freed
        size_t count = groups->getGroupByName(group)->animals.size();
        // Stops the test on a mismatch, because the loop below indexes the buttons by this count.
        ASSERT_EQ(AnimalButton::liveAnimalButtons.size(), count);
        engine::Node* grid = board->getGrid();
        const auto& buttons = grid->getChildren();
        ASSERT_EQ(buttons.size(), count);
        float w = buttons[0]->getContentSize().width, h = buttons[0]->getContentSize().height;
        for (size_t i = 0; i < count; ++i) {
            // With 10 units between buttons, button 5 is in column 1 and row 1. For a width of 100
            // its centre is at x = 50 + 110 = 160. Rows are measured down from the grid's top edge
            // because y grows upwards.
            const size_t column = i % 4, row = i / 4;  // four thumbnails a row
            EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), w / 2 + float(column) * (w + 10));
            EXPECT_FLOAT_EQ(buttons[i]->getPositionY(),
                            grid->getContentSize().height - h / 2 - float(row) * (h + 10));
        }
        engine::ScrollView* view = board->getScrollView();
        // The grid is scaled as a whole until its four columns span the view exactly, whatever the
        // size of the thumbnails.
        EXPECT_FLOAT_EQ(grid->getScale() * grid->getContentSize().width,
                        view->getContentSize().width);
        // The scaled grid is at least as tall as the view, even for a group with few rows; the
        // half unit allows for rounding.
        EXPECT_GE(grid->getScale() * grid->getContentSize().height + 0.5f,
                  view->getContentSize().height);
    }
    // Removing the board must free its buttons too, which empties the static list that outlives
    // every board. The frame lets released objects go first.
    board->removeFromParent();
    frames(1);
    EXPECT_TRUE(AnimalButton::liveAnimalButtons.empty());
}

}  // namespace
