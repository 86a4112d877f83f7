// The jigsaw board on small puzzles made by the test: the layout read in name
// order with its number forms, the loose-piece cells and columns, picking, the
// snap distance in board units, bad content; the timer text and the mode button.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "content/EncryptDecrypt.h"
#include "core/LocLabel.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "screens/jigsaw/JigsawAnimalNode.h"
#include "screens/jigsaw/JigsawGameLayer.h"
#include "screens/jigsaw/JigsawPiece.h"
#include "screens/jigsaw/ModeButton.h"
#include "src/ui/UiFixture.h"
#include "support/LogCapture.h"

namespace {

using Game::JigsawAnimalNode;
using Game::JigsawAnimals;

// Writes small puzzles as asset files and plays them by touch. The files have to exist before
// board() is called, since the node reads them as it is created.
class JigsawBoardTest : public uitest::UiTest {
protected:
    // The text is taken by value because encryptDecrypt changes the buffer in place; the caller's
    // string stays readable and the file holds the encoded form.
    void writeLayout(const std::string& path, std::string json) {
        encryptDecrypt(reinterpret_cast<unsigned char*>(json.data()), int(json.size()));
        writeFile(path, json);
    }
    // The lion's first pattern: a 200 x 100 silhouette and the pieces given.
    static constexpr const char* kBase = "jigsaw/Pattern1/Lion/";
    // Takes the pieces as a JSON fragment and their image sizes separately, so a test can name a
    // piece in the layout and leave its image out. Layer 1 is always written, with its centre at
    // (100, 50), the middle of the silhouette.
    void lion(const std::string& pieces, const std::map<std::string, std::pair<int, int>>& images) {
        writeImage(std::string(kBase) + "Layer 1.png", 200, 100);
        for (const auto& [name, size] : images)
            writeImage(std::string(kBase) + name + ".png", size.first, size.second);
        writeLayout(std::string(kBase) + "Lion.json",
                    R"({"skins": {"default": {"Layer 1": {"Layer 1": {"x": 100, "y": 50}}, )" +
                        pieces + "}}}");
    }
    // Because the node's space matches the window's at this size, a piece's position can be used
    // directly as a touch point.
    JigsawAnimalNode* board(JigsawAnimals animal = JigsawAnimals::Lion) {
        auto* node = JigsawAnimalNode::create(animal, JigsawPatterns::PATTERN1,
                                              engine::Size(1600, 800), nullptr);
        node->setPosition(800, 400);  // its space is the window's
        scene->addChild(node);
        return node;
    }
    // Three 100 x 100 pieces: Layer 2 on the silhouette's left, 4 in the middle, 3 on
    // its right.
    JigsawAnimalNode* threePieceLion() {
        lion(
            R"("Layer 2": {"Layer 2": {"x": 50, "y": 50}}, "Layer 3": {"Layer 3": {"x": 150, "y": 50}},
                "Layer 4": {"Layer 4": {"x": 100, "y": 50}})",
            {{"Layer 2", {100, 100}}, {"Layer 3", {100, 100}}, {"Layer 4", {100, 100}}});
        return board();
    }
    // Returns null for a layer that got no piece.
    static JigsawPiece* piece(JigsawAnimalNode* node, const std::string& layer) {
        for (JigsawPiece* p : node->getPieces())
            if (p->getLayerName() == layer) return p;
        return nullptr;
    }
    // The window point of a board point.
    static engine::Vec2 onScreen(JigsawAnimalNode* node, engine::Vec2 boardPoint) {
        // Pieces are children of the node, but their correct positions are in the board's space,
        // which has its own place and scale; comparing the two needs this conversion.
        return node->getBoard()->convertToWorldSpace(boardPoint);
    }
    // The finger goes down on the piece's centre, so the centre ends up exactly at the target. It
    // uses the piece's position as a window point, which no longer holds once fitToBoard has
    // changed the node's width.
    void dragTo(JigsawPiece* p, engine::Vec2 to) {
        touchDown(p->getPosition());
        touchMove(to);
        touchUp();
    }
};

TEST_F(JigsawBoardTest, LayoutReadInNameOrderWithItsNumberFormsAndCellScaling) {
    lion(
        R"("Layer 3": {"Layer 3": {"x": 50, "y": 20}}, "Layer 2": {"Layer 2": {"x": 10.5, "y": 25.25}},
            "Layer 10": {"Layer 10": {"x": "left", "y": 30}}, "Layer 4": {"Layer 4": {"x": 7}})",
        {{"Layer 3", {300, 100}},
         {"Layer 2", {100, 300}},
         {"Layer 10", {80, 80}},
         {"Layer 4", {150, 150}}});
    // The odd entries must still make pieces: the text "left" and the missing y each read as 0.
    JigsawAnimalNode* node = board();
    EXPECT_EQ(node->getBoard()->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(node->getSilhouette()->getPosition(), engine::Vec2(100, 50));
    ASSERT_EQ(node->getPieces().size(), 4u);
    // Children keep the order they were made in: the names sorted.
    std::vector<std::string> made;
    // Read from the children, as the order of getPieces() is not relied on here. The names sort as
    // text, so "Layer 10" comes before "Layer 2".
    for (engine::Node* child : node->getChildren())
        if (auto* p = dynamic_cast<JigsawPiece*>(child)) made.push_back(p->getLayerName());
    EXPECT_EQ(made, (std::vector<std::string>{"Layer 10", "Layer 2", "Layer 3", "Layer 4"}));

    struct Expect {
        const char* layer;
        engine::Vec2 place;
        float freeScale;
    };
    // The longer side is brought down to 150: 300 x 100 and 100 x 300 both get 150 / 300 = 0.5.
    // Pieces of 80 and 150 already fit and keep 1, so a small piece is not enlarged.
    for (Expect e : {Expect{"Layer 3", {50, 20}, 0.5f}, Expect{"Layer 2", {10.5f, 25.25f}, 0.5f},
                     Expect{"Layer 10", {0, 30}, 1.0f}, Expect{"Layer 4", {7, 0}, 1.0f}}) {
        JigsawPiece* p = piece(node, e.layer);
        ASSERT_TRUE(p) << e.layer;
        EXPECT_EQ(p->getCorrectPosition(), e.place) << e.layer;
        EXPECT_FLOAT_EQ(p->getFreeScale(), e.freeScale) << e.layer;
        EXPECT_FLOAT_EQ(p->getScale(), e.freeScale) << e.layer;
        // A loose piece starts in its slot, not at its place on the board.
        EXPECT_EQ(p->getPosition(), p->getHomePosition()) << e.layer;
        EXPECT_EQ(p->getLocalZOrder(), 1) << e.layer;
    }
}

TEST_F(JigsawBoardTest, LoosePiecesFillTheColumnsUpwardsWithGaps) {
    std::string pieces;
    std::map<std::string, std::pair<int, int>> images;
    for (int i = 2; i <= 8; ++i) {
        std::string name = "Layer " + std::to_string(i);
        if (!pieces.empty()) pieces += ", ";
        pieces += "\"";
        pieces += name;
        pieces += "\": {\"";
        pieces += name;
        pieces += "\": {\"x\": 10, \"y\": 10}}";
        // All seven pieces have the same size, so the set of slots is the same whichever piece
        // gets which.
        images[name] = {150, 150};
    }
    lion(pieces, images);
    JigsawAnimalNode* node = board();
    // A multiset ignores the order of the pieces yet still counts two pieces put in one slot.
    std::multiset<std::pair<float, float>> homes;
    for (JigsawPiece* p : node->getPieces())
        homes.insert({p->getHomePosition().x, p->getHomePosition().y});
    // The first column starts with the bottom of its first piece at 160, later ones
    // with the centre of their first piece there.
    std::multiset<std::pair<float, float>> expected = {
        {160, 235}, {160, 400}, {160, 565}, {1440, 160}, {1440, 325}, {1440, 490}, {400, 160}};
    // The first centre is 160 + 150 / 2 = 235. The next ones are 165 higher, the height of 150 and
    // a gap of 15: 400 and 565. The second column lies as far from the right edge, 1600 - 160 =
    // 1440, and the seventh piece opens a third.
    EXPECT_EQ(homes, expected);
}

TEST_F(JigsawBoardTest, PicksTheTopLoosePieceAndSnapsWithinFiftyBoardUnits) {
    JigsawAnimalNode* node = threePieceLion();
    JigsawPiece* a = piece(node, "Layer 2");
    JigsawPiece* b = piece(node, "Layer 3");
    JigsawPiece* c = piece(node, "Layer 4");

    // 50.1 units away: back to its slot at its free scale. 50 units: in.
    engine::Vec2 home = b->getHomePosition();
    dragTo(b, onScreen(node, b->getCorrectPosition() + engine::Vec2(0, 50.1f)));
    EXPECT_FALSE(b->isPlaced());
    EXPECT_EQ(b->getPosition(), home);
    // Exactly 50 units away still counts as near enough, so the limit itself belongs to the snap.
    dragTo(b, onScreen(node, b->getCorrectPosition() + engine::Vec2(-50, 0)));
    EXPECT_TRUE(b->isPlaced());
    // The piece lands on its place itself, not where the finger let go 50 units beside it.
    EXPECT_EQ(b->getPosition(), onScreen(node, b->getCorrectPosition()));
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);

    // A placed piece is never picked again.
    touchDown(b->getPosition());
    touchMove(engine::Vec2(20, 20));
    touchUp();
    EXPECT_EQ(b->getPosition(), onScreen(node, b->getCorrectPosition()));

    // Of two loose pieces under the finger, the later one in the list comes.
    c->setPosition(a->getPosition());
    const auto& list = node->getPieces();
    // The list's order is not assumed: the iterators tell which of the two comes later.
    JigsawPiece* later =
        std::find(list.begin(), list.end(), a) > std::find(list.begin(), list.end(), c) ? a : c;
    JigsawPiece* other = later == a ? c : a;
    engine::Vec2 start = a->getPosition();
    touchDown(start);
    EXPECT_EQ(node->getHeldPiece(), later);
    // The held piece is raised above the other loose ones at 1 and must drop back when released,
    // or it would go on covering them.
    EXPECT_EQ(later->getLocalZOrder(), 2);
    touchMove(start + engine::Vec2(5, 5));
    EXPECT_EQ(later->getPosition(), start + engine::Vec2(5, 5));
    EXPECT_EQ(other->getPosition(), start);
    touchUp();
    // It returns to its own slot and not to where the drag began; the two differ when the later
    // piece is c, which was moved here by hand.
    EXPECT_EQ(later->getPosition(), later->getHomePosition());
    EXPECT_EQ(later->getLocalZOrder(), 1);
    // If a was the later one, only a went home and c still lies on it. This puts c back in its own
    // slot for the touches below.
    c->setPosition(c->getHomePosition());

    // Hints on: the held piece's shadow lies at its place on the board until it is let go.
    node->setHints(true);
    touchDown(a->getPosition());
    ASSERT_TRUE(node->getShadow());
    // The shadow belongs to the board, so it takes the correct position as it is, without
    // conversion.
    EXPECT_EQ(node->getShadow()->getParent(), node->getBoard());
    EXPECT_EQ(node->getShadow()->getPosition(), a->getCorrectPosition());
    EXPECT_EQ(node->getShadow()->getOpacity(), 100);
    EXPECT_EQ(node->getShadow()->getTexture(), a->getTexture());
    touchUp();
    EXPECT_EQ(node->getShadow(), nullptr);
    // One child left shows that the shadow was really taken off the board, not just forgotten by
    // the node.
    EXPECT_EQ(node->getBoard()->getChildrenCount(), 1u);
    node->setHints(false);

    // The board disabled (time ran out) while a piece is held: it never snaps in.
    touchDown(a->getPosition());
    node->setEnabled(false);
    // The piece is aimed at distance 0 from its place, where an enabled board would surely take
    // it.
    touchMove(onScreen(node, a->getCorrectPosition()));
    touchUp();
    EXPECT_FALSE(a->isPlaced());
    EXPECT_EQ(a->getPosition(), a->getHomePosition());
}

TEST_F(JigsawBoardTest, ANewBoardSizeKeepsPlacedPiecesOnTheSilhouetteAndMovesTheLooseOnes) {
    JigsawAnimalNode* node = threePieceLion();
    JigsawPiece* placed = piece(node, "Layer 3");
    dragTo(placed, onScreen(node, placed->getCorrectPosition()));
    ASSERT_TRUE(placed->isPlaced());
    std::vector<engine::Vec2> before;
    // Stored in list order and compared by index below, so this also relies on fitToBoard keeping
    // the order of the pieces. Both widths are compared with these first slots, made at 1600.
    for (JigsawPiece* p : node->getPieces()) before.push_back(p->getHomePosition());

    // A wider window (its board centred where it was) and a narrower one.
    for (float width : {2200.0f, 1100.0f}) {
        SCOPED_TRACE(width);
        node->fitToBoard(engine::Size(width, 800), {});
        EXPECT_EQ(node->getContentSize(), engine::Size(width, 800));
        EXPECT_EQ(node->getBoard()->getPosition(), engine::Vec2(width / 2, 400));
        EXPECT_TRUE(placed->isPlaced()) << "a placed piece stays placed";
        // The node stays where it was while its width changes, so its space no longer matches the
        // window's. At 1100 wide its left edge lies at 800 - 550 = 250, and positions have to be
        // converted.
        EXPECT_EQ(node->convertToWorldSpace(placed->getPosition()),
                  onScreen(node, placed->getCorrectPosition()))
            << "on its place on the silhouette";
        for (size_t i = 0; i < node->getPieces().size(); ++i) {
            JigsawPiece* p = node->getPieces()[i];
            if (p->isPlaced()) continue;
            EXPECT_EQ(p->getPosition(), p->getHomePosition()) << p->getLayerName();
            // The slot's centre has to stay within the new width, or the player could lose the
            // piece at the narrow size.
            EXPECT_GE(p->getHomePosition().x, 0);
            EXPECT_LE(p->getHomePosition().x, width);
            EXPECT_NE(p->getHomePosition(), before[i]) << "its column moved with the width";
        }
    }
    // The puzzle goes on: the rest are picked where they lie now and snap in.
    for (JigsawPiece* p : node->getPieces()) {
        if (p->isPlaced()) continue;
        // The start is converted too, which is why dragTo cannot be used here.
        touchDown(node->convertToWorldSpace(p->getPosition()));
        touchMove(onScreen(node, p->getCorrectPosition()));
        touchUp();
    }
    for (JigsawPiece* p : node->getPieces()) EXPECT_TRUE(p->isPlaced()) << p->getLayerName();
}

TEST_F(JigsawBoardTest, TheElephantBoardIsSmallerSoIsItsSnapOnScreen) {
    // For this animal Layer 4 is the silhouette and Layer 1 a loose piece, the reverse of the
    // lion's layers.
    std::string base = "jigsaw/Pattern1/Elephant/";
    writeImage(base + "Layer 4.png", 200, 100);
    writeImage(base + "Layer 1.png", 60, 60);
    writeLayout(base + "Elephant.json",
                R"({"skins": {"default": {"Layer 4": {"Layer 4": {"x": 100, "y": 50}},
                    "Layer 1": {"Layer 1": {"x": 40, "y": 40}}}}})");
    JigsawAnimalNode* node = board(JigsawAnimals::Elephant);
    JigsawPiece* p = node->getPieces().at(0);
    EXPECT_FLOAT_EQ(node->getBoard()->getScale(), 0.7f);
    // 60 window pixels: more than 50 units at 0.7. 49 units: in.
    dragTo(p, onScreen(node, p->getCorrectPosition()) + engine::Vec2(36, 0));
    // The drop was 36 window pixels off, which is 36 / 0.7 = 51.4 board units and so past the
    // limit of 50. Had the distance been measured in window pixels, the piece would have snapped
    // in.
    EXPECT_FALSE(p->isPlaced());
    // 49 units are 49 * 0.7 = 34.3 window pixels.
    dragTo(p, onScreen(node, p->getCorrectPosition() + engine::Vec2(49, 0)));
    EXPECT_TRUE(p->isPlaced());
    // A placed piece takes the scale of its board, so it fits the smaller silhouette.
    EXPECT_FLOAT_EQ(p->getScale(), 0.7f);
}

TEST_F(JigsawBoardTest, BadContentLeavesPiecesOutAndPuzzlesUnplayable) {
    // Set up before the boards are made, so that it catches what creating them logs.
    testing_support::LogCapture log;
    // Layer 3 is in the layout but gets no image.
    lion(
        R"("Layer 2": {"Layer 2": {"x": 50, "y": 50}}, "Layer 3": {"Layer 3": {"x": 150, "y": 50}})",
        {{"Layer 2", {100, 100}}});
    // The same puzzle is built twice, and the missing image must be reported once for both boards
    // together.
    board();
    JigsawAnimalNode* again = board();
    EXPECT_EQ(again->getPieces().size(), 1u);
    EXPECT_EQ(std::count_if(
                  log.lines.begin(), log.lines.end(),
                  [](const std::string& l) {
                      return l ==
                             "JigsawAnimalNode: piece image jigsaw/Pattern1/Lion/Layer 3.png not "
                             "found; the puzzle goes without it";
                  }),
              1);

    Game::JigsawPuzzleInfo info =
        Game::jigsawPuzzleInfo(JigsawAnimals::Lion, JigsawPatterns::PATTERN1);
    std::string why;
    // A missing piece image only makes the puzzle smaller: with the silhouette and one piece left
    // it can still be played.
    EXPECT_TRUE(JigsawAnimalNode::isPuzzlePlayable(info, why)) << why;
    struct Case {
        const char* layout;  // null: no file
        const char* says;
    };
    // The silhouette and the piece image written above stay in place, so the layout alone decides
    // each case. A missing file and broken JSON give the same reason.
    for (Case c :
         {Case{nullptr, "cannot be read"}, Case{"[1, 2", "cannot be read"},
          Case{R"({"skins": {"default": {"Layer 2": {"Layer 2": {}}}}})", "has no board layer"},
          Case{R"({"skins": {"default": {"Layer 1": {"Layer 1": {}}}}})", "has no pieces"}}) {
        // The old layout goes first, so the null case really has no file.
        std::filesystem::remove(assets() + "/" + info.layoutFile());
        if (c.layout) writeLayout(info.layoutFile(), c.layout);
        // Cleared so that the reason left by an earlier case cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(JigsawAnimalNode::isPuzzlePlayable(info, why)) << c.says;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // A good layout again, which leaves the removed silhouette as the one thing wrong.
    lion(R"("Layer 2": {"Layer 2": {"x": 50, "y": 50}})", {{"Layer 2", {100, 100}}});
    // Through the file utilities, which answer from their folder listings.
    engine::FileUtils::getInstance()->removeFile(assets() + "/" + info.imageFile("Layer 1"));
    EXPECT_FALSE(JigsawAnimalNode::isPuzzlePlayable(info, why));
    EXPECT_NE(why.find("silhouette"), std::string::npos) << why;
}

TEST(JigsawTimerText, MinutesSecondsHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hundredths are cut off, not rounded: 59.999 stays at 00:59:99 and does not become 01:00:00,
    // and 0.004 shows as zero. A negative time and a full hour also show as zeros.
    for (Case c : {Case{60, "01:00:00"}, Case{7.25f, "00:07:25"}, Case{0.1f, "00:00:10"},
                   Case{59.999f, "00:59:99"}, Case{0.004f, "00:00:00"}, Case{-1, "00:00:00"},
                   Case{3600, "00:00:00"}})
        EXPECT_EQ(Game::JigsawGameLayer::timerText(c.seconds), c.text) << c.seconds;
}

using ModeButtonTest = uitest::UiTest;

TEST_F(ModeButtonTest, ChosenShowsTheMarkerAndAYellowLabel) {
    int taps = 0;
    auto* button = Game::ModeButton::create("Challenge Mode", [&] { ++taps; });
    button->setPosition(800, 400);
    scene->addChild(button);
    EXPECT_FALSE(button->getMarker()->isVisible());
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B::WHITE);
    // The change is made through the setter, and the single tap counted at the end shows that
    // choosing a mode this way does not run the callback.
    button->setSelected(true);
    EXPECT_TRUE(button->getMarker()->isVisible());
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B(engine::Color3B::YELLOW, 255));
    // Unchoosing has to undo both signs, or two buttons could look chosen at once.
    button->setSelected(false);
    EXPECT_FALSE(button->getMarker()->isVisible());
    EXPECT_EQ(button->getLabel()->getTextColor(), engine::Color4B::WHITE);
    tap(centreOf(button));
    EXPECT_EQ(taps, 1);
    // The label's position must lie beyond the marker's right edge, even while the marker is
    // hidden, so showing it needs no new layout.
    EXPECT_GT(button->getLabel()->getPositionX(), button->getMarker()->getRightEdge());
}

}  // namespace
