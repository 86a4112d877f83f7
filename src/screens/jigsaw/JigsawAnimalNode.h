// Game::JigsawAnimalNode: the playing field of one jigsaw puzzle.
//
// The board child holds the white silhouette (and, while a piece is held with
// hints on, that piece's shadow at its place); its coordinates are those of the
// layout file. The pieces are children of this node, shuffled into four columns
// of loose pieces around the board. One finger at a time picks the top-most
// loose piece under it; a piece dropped within kSnapDistance board units of its
// place snaps in, any other flies back to its column slot. The last piece placed
// tells the game layer, once.
//
// The node's content size is given by the game layer; its anchor is its centre.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "screens/jigsaw/JigsawAnimals.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class JigsawPiece;

namespace Game {

class JigsawGameLayer;

class JigsawAnimalNode : public engine::Node {
public:
    static constexpr float kSnapDistance = 50.0f;  // board units
    static constexpr float kFreeCellSize = 150.0f;
    static constexpr float kColumnGap = 15.0f;
    static constexpr float kColumns[4] = {0.1f, 0.9f, 0.25f,
                                          0.75f};  // of the width, in filling order
    static constexpr float kColumnBottom = 0.2f, kColumnTop = 0.9f;  // of the height

    // Autoreleased. `gameLayer` (may be null) is told of the completion.
    // `keepOut` (in this node's space) are places loose pieces never lie on: the
    // screen's corner buttons.
    static JigsawAnimalNode* create(JigsawAnimals animal, JigsawPatterns pattern,
                                    const engine::Size& boardSize, JigsawGameLayer* gameLayer,
                                    std::vector<engine::Rect> keepOut = {});

    bool init(JigsawAnimals animal, JigsawPatterns pattern, const engine::Size& boardSize,
              JigsawGameLayer* gameLayer, std::vector<engine::Rect> keepOut);
    std::string getDescription() const override { return "JigsawAnimalNode"; }

    // Reads the layout file and creates the pieces. A piece whose image is missing
    // is left out (logged once).
    void loadDataFromJson(const std::string& baseFolder, const std::string& folderName,
                          const std::string& boardLayer);
    // Shuffles the pieces and lays them out as loose pieces in their columns.
    void arrangeFreePieces();
    // The board takes a new size (the window's changed) and new places to keep
    // clear: the silhouette and the pieces placed on it stay centred, the loose
    // pieces go to their columns again in the order they lay in.
    void fitToBoard(const engine::Size& boardSize, std::vector<engine::Rect> keepOut);
    void addTouchListener();

    // Whether a puzzle can be played: its layout file reads as an object with
    // skins/default, and names a board layer whose image exists. When it cannot,
    // `why` says what is wrong.
    static bool isPuzzlePlayable(const JigsawPuzzleInfo& info, std::string& why);

    void setHints(bool hints) { _hints = hints; }
    bool getHints() const { return _hints; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Drops the held piece where it is (as a release far from its place would).
    void releaseHeldPiece();

    const std::vector<JigsawPiece*>& getPieces() const { return _pieces; }
    JigsawPiece* getHeldPiece() const { return _heldPiece; }
    engine::Node* getBoard() const { return _board; }
    engine::Sprite* getSilhouette() const { return _silhouette; }
    engine::Sprite* getShadow() const { return _shadow; }
    float getBoardScale() const { return _boardScale; }
    JigsawPatterns getPattern() const { return _pattern; }

protected:
    JigsawAnimalNode() = default;
    ~JigsawAnimalNode() override;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Node::init;  // kept out of reach: made only through the init above
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch, bool cancelled);
    void removeShadow();
    // Lays the pieces not yet placed out in their columns, in their order.
    void layOutLoosePieces();
    void reportUserInteraction();

    engine::Node* _board = nullptr;         // child
    engine::Sprite* _silhouette = nullptr;  // child of the board
    std::vector<JigsawPiece*> _pieces;      // children
    JigsawPiece* _heldPiece = nullptr;      // one of the pieces
    bool _hints = false;
    engine::Sprite* _shadow = nullptr;      // child of the board while shown
    JigsawGameLayer* _gameLayer = nullptr;  // not owned: the layer holds this node
    engine::Size _freeCellSize{kFreeCellSize, kFreeCellSize};
    std::vector<engine::Rect> _keepOut;
    bool _enabled = true;
    float _boardScale = 1.0f;
    JigsawPatterns _pattern = JigsawPatterns::PATTERN1;
    bool _completed = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

}  // namespace Game
