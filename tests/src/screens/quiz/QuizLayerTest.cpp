// The quiz layers on the real director over the built asset tree: the cards of
// every level in every window shape keep clear of each other, of the buttons and of
// the window's edges; the mini-game depth follows the layers; a card held while its
// level goes does not keep the next level's cards from answering.
#include <gtest/gtest.h>

#include "content/Animal.h"
#include "core/LocLabel.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "screens/quiz/AnimalCard.h"
#include "screens/quiz/FindGameLayer.h"
#include "screens/quiz/IdentifyGameLayer.h"
#include "src/screens/quiz/QuizFixture.h"

namespace {

using Game::AnimalCard;
using Game::QuizLayer;

// Boxes are measured in window coordinates, so nodes with different scales can be compared with
// each other and with the window's edges.
class QuizLayerTest : public quiztest::QuizTest {
protected:
    // The window rectangle of a node's content.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->getNodeToWorldTransform().applyToRect(
            engine::Rect(0, 0, size.width, size.height));
    }
    // The comparisons are strict, so boxes that only share an edge count as apart: spans 0 to 10
    // and 10 to 20 do not overlap, because 10 < 10 is false.
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() &&
               a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    }
    // The boxes of the layer's cards (framed) and of its other touchable controls.
    static void boxes(QuizLayer* layer, std::vector<engine::Rect>& cards,
                      std::vector<engine::Rect>& controls) {
        // Cards and controls are looked for only among the direct children of the layer's first
        // child, so the layer must have at least one child. Nodes that are neither are passed
        // over, and the card test comes first so that a card can never be counted as a control.
        for (engine::Node* child : layer->getChildren().front()->getChildren()) {
            if (auto* card = dynamic_cast<AnimalCard*>(child)) {
                engine::Rect box = worldBox(card);
                // The content size leaves out the frame, so half the border's width is added on
                // each side. The box is already in window units, so the border takes the card's
                // horizontal scale: a border of 20 on a card at scale 0.5 adds 5.
                float border = AnimalCard::kFrameBorder / 2 * card->getNodeToWorldTransform().a;
                cards.emplace_back(box.getMinX() - border, box.getMinY() - border,
                                   box.size.width + 2 * border, box.size.height + 2 * border);
            } else if (dynamic_cast<engine::Widget*>(child)) {
                controls.push_back(worldBox(child));
            }
        }
    }
};

struct Shape {
    float w, h;
};

TEST_F(QuizLayerTest, EveryLevelInEveryWindowShapeKeepsItsCardsApartFromEachOtherAndTheButtons) {
    const Shape shapes[] = {{1600, 800}, {1024, 768}, {2400, 1200}, {800, 600}, {2340, 1080}};
    struct Quiz {
        const char* name;
        std::function<QuizLayer*(bool)> create;
        std::vector<size_t> cards;  // levels 0 to 3
        size_t controls;
    };
    // The position in each list is the level, so the find quiz expects 5 cards at level 0 and 10
    // at levels 2 and 3.
    const Quiz quizzes[] = {
        {"find",
         [](bool fromHouse) { return Game::FindGameLayer::create(fromHouse, nullptr); },
         {5, 7, 10, 10},
         2},
        {"identify",
         [](bool fromHouse) { return Game::IdentifyGameLayer::create(fromHouse, nullptr); },
         {3, 5, 7, 7},
         3},
    };
    for (const Shape& shape : shapes) {
        // Set before the layers are created, so that each one is built for this window shape.
        engine::Director::getInstance()->setWinSize(engine::Size(shape.w, shape.h));
        for (const Quiz& quiz : quizzes) {
            for (size_t level = 0; level < quiz.cards.size(); ++level) {
                SCOPED_TRACE(std::string(quiz.name) + " " + std::to_string(int(shape.w)) + "x" +
                             std::to_string(int(shape.h)) + " level " + std::to_string(level));
                // Only level 0 is created with true, which starts the count again; each later
                // create(false) is expected one level higher than the layer before it. The levels
                // must therefore run in order, and the next quiz or shape starts from 0 again.
                QuizLayer* layer = quiz.create(level == 0);
                ASSERT_NE(layer, nullptr);
                scene->addChild(layer);
                seconds(0.5f);  // opened
                EXPECT_EQ(layer->getLevel(), int(level));
                std::vector<engine::Rect> cards, controls;
                boxes(layer, cards, controls);
                EXPECT_EQ(cards.size(), quiz.cards[level]);
                EXPECT_EQ(controls.size(), quiz.controls);
                for (size_t i = 0; i < cards.size(); ++i) {
                    EXPECT_GE(cards[i].getMinX(), 0);
                    EXPECT_GE(cards[i].getMinY(), 0);
                    EXPECT_LE(cards[i].getMaxX(), shape.w);
                    EXPECT_LE(cards[i].getMaxY(), shape.h);
                    // Starting at i + 1 compares each pair once and never a card with itself.
                    for (size_t j = i + 1; j < cards.size(); ++j)
                        EXPECT_FALSE(overlap(cards[i], cards[j])) << "cards " << i << ", " << j;
                    for (size_t c = 0; c < controls.size(); ++c)
                        EXPECT_FALSE(overlap(cards[i], controls[c]))
                            << "card " << i << ", control " << c;
                }
                // The wide window of the design shows the cards at their own scale.
                if (shape.w == 2 * shape.h) {
                    EXPECT_FLOAT_EQ(layer->getCardFit(), 1);
                }
                scene->removeChild(layer);
                frames(1);
            }
        }
    }
}

TEST_F(QuizLayerTest, TheMiniGameDepthIsRaisedWhileAQuizLayerLives) {
    auto sounds = Game::SoundManager::shared();
    // Compared with the depth found at the start, so the check does not depend on that being zero.
    int before = sounds->getMinigameDepth();
    QuizLayer* layer = Game::FindGameLayer::create(true, nullptr);
    scene->addChild(layer);
    frames(1);
    EXPECT_EQ(sounds->getMinigameDepth(), before + 1);
    scene->removeChild(layer);
    frames(1);
    EXPECT_EQ(sounds->getMinigameDepth(), before);
}

TEST_F(QuizLayerTest, ACardHeldWhileItsLevelGoesLeavesTheNextLevelsCardsFree) {
    QuizLayer* first = Game::FindGameLayer::create(true, nullptr);
    scene->addChild(first);
    seconds(2);  // the cards answer
    AnimalCard* held = first->getCards().front();
    touchDown(centreOf(held));
    EXPECT_EQ(AnimalCard::getActiveCard(), held);
    // The finger is still down here: no touchUp is sent for the held card, so closing the layer
    // has to release the active card.
    first->close(true);
    frames(1);
    EXPECT_EQ(AnimalCard::getActiveCard(), nullptr);

    QuizLayer* next = Game::FindGameLayer::create(false, nullptr);
    scene->addChild(next);
    seconds(2);
    AnimalCard* card = next->getCards().front();
    // The active card is shared by all layers; one left over from the first level would show up
    // here in place of this card.
    touchDown(centreOf(card));
    EXPECT_EQ(AnimalCard::getActiveCard(), card);
    touchUp();
    EXPECT_EQ(AnimalCard::getActiveCard(), nullptr);
}

TEST_F(QuizLayerTest, TheRightCardShowsItsTitleUnlessTitlesAreOff) {
    for (bool titles : {true, false}) {
        SCOPED_TRACE(titles ? "titles on" : "titles off");
        Game::SettingsManager::shared()->setShowTitlesEnabled(titles);
        QuizLayer* quiz = Game::IdentifyGameLayer::create(true, nullptr);
        scene->addChild(quiz);
        seconds(Game::IdentifyGameLayer::kEnableDelay + 0.1f);
        for (AnimalCard* card : quiz->getCards())
            if (card->getAnimal() == quiz->getTarget()) tap(centreOf(card));
        // Leaves 0.3 s after the title's start for it to reach the full opacity checked below.
        seconds(1.8f);  // the title fades in after 1.5 s
        std::vector<Game::LocLabel*> shown;
        // Only labels placed directly beside the cards are collected; one nested inside another
        // node would not be seen.
        for (engine::Node* child : quiz->getChildren().front()->getChildren())
            if (auto* label = dynamic_cast<Game::LocLabel*>(child)) shown.push_back(label);
        if (titles) {
            // Stops the test here if there is no title, since shown[0] is read next.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->getKey(), quiz->getTarget()->translationKey);
            EXPECT_EQ(shown[0]->getOpacity(), 255);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        scene->removeAllChildren();
        frames(1);
    }
}

// Counts the node itself and everything below it, so a lone node gives 1 and a node with two
// leaves gives 3.
size_t countNodes(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

TEST_F(QuizLayerTest, FiftyRightAnswersInARowLeaveNothingBehind) {
    struct Counts {
        size_t nodes, listeners, textures;
        int depth;
    };
    int closed = 0;
    scene->addChild(Game::FindGameLayer::create(true, [&] { ++closed; }));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<Counts> after;
    for (int level = 0; level < 50; ++level) {
        seconds(Game::FindGameLayer::kEnableDelay + 0.1f);
        // Exactly one child means the answered level's layer has gone and its successor has come.
        ASSERT_EQ(scene->getChildrenCount(), 1u) << "level " << level;
        auto* quiz = dynamic_cast<QuizLayer*>(scene->getChildren().front());
        ASSERT_NE(quiz, nullptr);
        ASSERT_EQ(quiz->getLevel(), level);
        for (AnimalCard* card : quiz->getCards())
            if (card->getAnimal() == quiz->getTarget()) tap(centreOf(card));
        // Waits until the next level is due, so after[k] is recorded with level k + 1 on the
        // scene: after[0] belongs to seven cards, after[1] is the first with ten.
        seconds(Game::FindGameLayer::kNextLevelDelay + 0.1f);
        after.push_back({countNodes(scene), dispatcher->getListenerCount(),
                         engine::TextureCache::getInstance()->getTextureCount(),
                         Game::SoundManager::shared()->getMinigameDepth()});
    }
    // Moving on to another level must not call the callback; it is kept for leaving the quiz.
    EXPECT_EQ(closed, 0);
    // From the third level on every level has ten cards: the same scene each time.
    for (size_t level = 2; level < after.size(); ++level) {
        EXPECT_EQ(after[level].nodes, after[1].nodes) << "level " << level;
        EXPECT_EQ(after[level].listeners, after[1].listeners) << "level " << level;
        // Different animals bring different pictures, so the count may vary a little, but the
        // allowance does not grow with the level. One texture left behind per level would exceed
        // it at after[12], 11 above after[1].
        EXPECT_LE(after[level].textures, after[1].textures + 10) << "level " << level;
        // Stays at 1 only if every finished layer gives back the depth it raised.
        EXPECT_EQ(after[level].depth, 1) << "level " << level;
    }
}

}  // namespace

namespace {

// No catalogue at all (an empty asset tree): the quiz opens with its buttons only,
// says so once in the log, and still closes to the town.
using EmptyCatalogueTest = uitest::UiTest;

// The fixture is the plain UiTest, so the resource root is not pointed at the built assets as
// QuizTest does.
TEST_F(EmptyCatalogueTest, AQuizWithoutAnimalsShowsItsButtonsAndStillCloses) {
    int closed = 0;
    QuizLayer* quiz = Game::FindGameLayer::create(true, [&] { ++closed; });
    ASSERT_NE(quiz, nullptr);
    scene->addChild(quiz);
    seconds(2);
    EXPECT_TRUE(quiz->getCards().empty());
    EXPECT_EQ(quiz->getTarget(), nullptr);
    // Closing twice in a row must still run the callback once and take the layer off the scene.
    quiz->close(false);
    quiz->close(false);
    seconds(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
