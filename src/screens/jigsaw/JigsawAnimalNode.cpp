/*
 * Runs the playing field of one jigsaw puzzle: it reads the layout file, makes a piece for each
 * layer that has an image, and lets a finger drag the pieces onto the silhouette. init() builds
 * the board first, then loads, shuffles and lays out the pieces, and starts listening for touches
 * last. Correct places are in board units, while piece positions, home slots and touches are in
 * this node's space, so a drop is converted between the two. _heldPiece links the touch handlers:
 * a pick sets it, and a drop or releaseHeldPiece() clears it.
 */
#include "screens/jigsaw/JigsawAnimalNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "content/JsonReadDocument.h"
#include "core/IdleActionDispatcher.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "screens/jigsaw/JigsawGameLayer.h"
#include "screens/jigsaw/JigsawPiece.h"

namespace Game {

namespace {
constexpr int kLoosePieceZ = 1, kHeldPieceZ = 2;
constexpr uint8_t kShadowOpacity = 100;

// Each bad file is reported once per run, however often its puzzle is opened.
bool firstReport(const std::string& path) {
    static std::set<std::string> reported;
    return reported.insert(path).second;
}

// A missing or non-numeric value counts as 0, so a layer without coordinates lands at the board's
// origin instead of failing the load.
float numberOf(const Json::Value& value) {
    if (value.isInt()) return float(value.asInt());
    if (value.isDouble()) return float(value.asDouble());
    return 0;
}

// Returns a reference into `document`, so the document must outlive the result. Each level is
// checked to be an object before it is indexed by name; a bad level gives the shared null value,
// which callers test with isNull().
const Json::Value& layersOf(const Json::Value& document) {
    static const Json::Value none;
    if (!document.isObject()) return none;
    const Json::Value& skins = document["skins"];
    if (!skins.isObject()) return none;
    const Json::Value& layers = skins["default"];
    return layers.isObject() ? layers : none;
}

// From 0 to 1. The largest draws round up in a float, so 1 itself can come out.
float random01() { return float(lrand48()) / 2147483648.0f; }
}  // namespace

JigsawAnimalNode* JigsawAnimalNode::create(JigsawAnimals animal, JigsawPatterns pattern,
                                           const engine::Size& boardSize,
                                           JigsawGameLayer* gameLayer,
                                           std::vector<engine::Rect> keepOut) {
    return engine::create<JigsawAnimalNode>(animal, pattern, boardSize, gameLayer,
                                            std::move(keepOut));
}

JigsawAnimalNode::~JigsawAnimalNode() = default;

// The order of the steps matters: the content size is set before the pieces are laid out because
// the columns are fractions of it, and the board and silhouette must exist before
// loadDataFromJson() positions them.
bool JigsawAnimalNode::init(JigsawAnimals animal, JigsawPatterns pattern,
                            const engine::Size& boardSize, JigsawGameLayer* gameLayer,
                            std::vector<engine::Rect> keepOut) {
    if (!Node::init()) return false;
    _keepOut = std::move(keepOut);
    setContentSize(boardSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _gameLayer = gameLayer;
    _pattern = pattern;

    JigsawPuzzleInfo info = jigsawPuzzleInfo(animal, pattern);
    _boardScale = info.boardScale;
    engine::log("JigsawAnimalNode: %s", jigsawPatternName(pattern));

    _board = engine::Node::create();
    _board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _board->setPosition(boardSize.width / 2, boardSize.height / 2);
    _board->setScale(_boardScale);
    addChild(_board);

    _silhouette = engine::Sprite::create(info.imageFile(info.boardLayer));
    _board->addChild(_silhouette);

    loadDataFromJson(info.baseFolder, info.folderName, info.boardLayer);
    arrangeFreePieces();
    addTouchListener();
    return true;
}

void JigsawAnimalNode::loadDataFromJson(const std::string& baseFolder,
                                        const std::string& folderName,
                                        const std::string& boardLayer) {
    std::string layoutFile = baseFolder + folderName + ".json";
    const Json::Value document = jsonReadDocument(layoutFile);
    const Json::Value& layers = layersOf(document);
    if (layers.isNull() && firstReport(layoutFile))
        engine::log("JigsawAnimalNode: layout %s cannot be read; the puzzle has no pieces",
                    layoutFile.c_str());
    auto* files = engine::FileUtils::getInstance();
    // Member names come sorted, so pieces are made in name order.
    for (const std::string& layer : layers.getMemberNames()) {
        // Each layer holds an entry under its own name again. If that inner entry is absent, both
        // coordinates read as 0.
        const Json::Value& attachment = layers[layer][layer];
        engine::Vec2 at(numberOf(attachment["x"]), numberOf(attachment["y"]));
        if (layer == boardLayer) {
            _silhouette->setPosition(at);
            // The board is made to reach from its origin to the silhouette's right and top edges:
            // edges at 400 and 300 give a 400 by 300 board. With its centre anchor, the middle of
            // that area then sits in the middle of this node.
            _board->setContentSize(
                engine::Size(_silhouette->getRightEdge(), _silhouette->getTopEdge()));
            continue;
        }
        std::string image = baseFolder + layer + ".png";
        if (!files->isFileExist(image)) {
            if (firstReport(image))
                engine::log(
                    "JigsawAnimalNode: piece image %s not found; the puzzle goes without it",
                    image.c_str());
            continue;
        }
        JigsawPiece* piece = JigsawPiece::create(image);
        if (!piece) continue;
        piece->setLayerName(layer);
        // Kept in board units as read from the layout; it is converted to this node's space only
        // when the piece snaps in.
        piece->setCorrectPosition(at);
        piece->setLocalZOrder(kLoosePieceZ);
        _pieces.push_back(piece);
        addChild(piece);
    }
}

// Fisher-Yates shuffle: the piece at i changes places with one at 0 to i, itself included, so for
// i = 2 the draw is 0, 1 or 2. With no piece or a single one the loop does nothing. Pieces still
// marked as placed get no slot, so a caller starting over must clear those marks first. Resetting
// _completed lets the next full solution be reported again.
void JigsawAnimalNode::arrangeFreePieces() {
    for (size_t i = 1; i < _pieces.size(); ++i)
        std::swap(_pieces[i], _pieces[size_t(lrand48()) % (i + 1)]);
    layOutLoosePieces();
    _completed = false;
}

// The held piece goes home first, since its slot is about to change under the finger. Placed
// pieces are children of this node and not of the board, so they do not follow when the board
// moves; their positions are worked out again once the board is in its new place.
void JigsawAnimalNode::fitToBoard(const engine::Size& boardSize,
                                  std::vector<engine::Rect> keepOut) {
    releaseHeldPiece();
    _keepOut = std::move(keepOut);
    setContentSize(boardSize);
    _board->setPosition(boardSize.width / 2, boardSize.height / 2);
    for (JigsawPiece* piece : _pieces)
        if (piece->isPlaced())
            piece->setPosition(
                convertToNodeSpace(_board->convertToWorldSpace(piece->getCorrectPosition())));
    layOutLoosePieces();
}

// Gives each unplaced piece a scale and a home slot, in the order of _pieces. It can run the whole
// layout several times with smaller cells; each run overwrites the one before, and the last one
// stands even if it did not fit.
void JigsawAnimalNode::layOutLoosePieces() {
    const float W = getContentSize().width, H = getContentSize().height;
    // Lays the pieces out in cells of `cell`; false when they need more than the
    // four columns (the last one then holds the rest over each other).
    auto layOut = [&](const engine::Size& cell) {
        // A column ends below any button above it.
        auto columnTop = [&](size_t c) {
            float top = kColumnTop * H, x = kColumns[c] * W, half = cell.width / 2;
            for (const engine::Rect& place : _keepOut)
                if (place.getMaxX() > x - half && place.getMinX() < x + half)
                    top = std::min(top, place.getMinY() - kColumnGap);
            return top;
        };
        bool fits = true;
        size_t column = 0;
        float y = kColumnBottom * H;
        for (JigsawPiece* piece : _pieces) {
            if (piece->isPlaced()) continue;
            const engine::Size& size = piece->getContentSize();
            // Pieces are only ever made smaller. In a 150 cell, a 200 by 400 piece first gets 0.75
            // from its width; that leaves it 300 high, so the height sets 0.375 and it lies 75 by
            // 150.
            float s = 1;
            if (size.width > cell.width) s = cell.width / size.width;
            if (s * size.height > cell.height) s = cell.height / size.height;
            // The free scale and the home position are stored in the piece, so a missed drop can
            // put it back without a new layout.
            piece->setFreeScale(s);
            piece->stopAllActions();
            piece->setScale(s);
            piece->setLocalZOrder(kLoosePieceZ);

            float h = s * size.height;
            y += h / 2;
            if (y + h / 2 > columnTop(column)) {
                if (column + 1 < std::size(kColumns))
                    ++column;
                else
                    fits = false;
                y = kColumnBottom * H;
            }
            engine::Vec2 home(kColumns[column] * W, y);
            piece->setHomePosition(home);
            piece->setPosition(home);
            y += h / 2 + kColumnGap;
        }
        return fits;
    };
    // Where the columns are too short for the pieces (a window's corner buttons
    // take their tops), the pieces lie smaller until they fit.
    constexpr float kShrink = 0.9f, kSmallestShare = 0.5f;
    // From 150 the cell goes through 135, 121.5, 109.4, 98.4 and 88.6 to 79.7. The next step,
    // 71.7, would fall below half of 150, so the shrinking ends there.
    engine::Size cell = _freeCellSize;
    while (!layOut(cell) && cell.width * kShrink >= _freeCellSize.width * kSmallestShare)
        cell = cell * kShrink;
}

// The early return keeps a second call from registering another listener.
void JigsawAnimalNode::addTouchListener() {
    if (_touchListener) return;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch that picks a piece is the piece's alone: a piece lying over a button
    // does not press it as well. Touches that pick nothing pass on.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        onTouchMoved(touch);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onTouchEnded(touch, false);
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        onTouchEnded(touch, true);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

// Returning false lets the touch pass on to what lies below. The search runs from the end of
// _pieces, so where the boxes of two loose pieces overlap, the later one in the list is taken.
// Placed pieces are skipped and can't be picked up again.
bool JigsawAnimalNode::onTouchBegan(engine::Touch* touch) {
    // One finger at a time: a second finger finds the piece taken.
    if (_heldPiece || !_enabled) return false;
    engine::Vec2 point = convertTouchToNodeSpace(touch);
    for (auto it = _pieces.rbegin(); it != _pieces.rend(); ++it) {
        if (!(*it)->isPlaced() && (*it)->getBoundingBox().containsPoint(point)) {
            _heldPiece = *it;
            break;
        }
    }
    if (!_heldPiece) {
        reportUserInteraction();
        return false;
    }
    _heldPiece->stopAllActions();
    // The piece is not a child of the board and does not inherit its scale, so it takes the
    // board's scale here to match the silhouette while it is held.
    _heldPiece->setScale(_boardScale);
    _heldPiece->setLocalZOrder(kHeldPieceZ);
    if (_hints) {
        _shadow = engine::Sprite::createWithTexture(_heldPiece->getTexture(),
                                                    _heldPiece->getTextureRect());
        _shadow->setOpacity(kShadowOpacity);
        // The shadow is a child of the board, so the correct position can be used without
        // conversion.
        _shadow->setPosition(_heldPiece->getCorrectPosition());
        _board->addChild(_shadow);
    }
    return true;
}

// The piece is set to the finger's own position; the offset at which it was grabbed is not kept.
void JigsawAnimalNode::onTouchMoved(engine::Touch* touch) {
    if (!_heldPiece) return;
    // A finger faster than the piece leaves it behind until it comes back over it.
    if (_heldPiece->getBoundingBox().containsPoint(
            convertToNodeSpace(touch->getPreviousLocation())))
        _heldPiece->setPosition(convertTouchToNodeSpace(touch));
    reportUserInteraction();
}

void JigsawAnimalNode::onTouchEnded(engine::Touch*, bool cancelled) {
    if (!_heldPiece) return;
    JigsawPiece* piece = _heldPiece;
    // Cleared before anything else, so a releaseHeldPiece() called from here on can't send a piece
    // that has just been placed back to its slot.
    _heldPiece = nullptr;
    // The distance is measured in board units, so the snap range on this node grows and shrinks
    // with the board: at a board scale of 0.5, the 50 units are 25 here. A drop at exactly 50
    // still snaps in.
    engine::Vec2 onBoard = _board->convertToNodeSpace(convertToWorldSpace(piece->getPosition()));
    float distance = onBoard.distance(piece->getCorrectPosition());
    // A piece let go after the time ran out (or a cancelled touch) never snaps in.
    if (cancelled || !_enabled || distance > kSnapDistance) {
        piece->setPosition(piece->getHomePosition());
        piece->setScale(piece->getFreeScale());
    } else {
        piece->setPosition(
            convertToNodeSpace(_board->convertToWorldSpace(piece->getCorrectPosition())));
        piece->setPlaced(true);
        SoundManager::shared()->playEffect(random01() > 0.5f ? EffectNames::JigsawPieceAdd1
                                                             : EffectNames::JigsawPieceAdd2);
    }
    piece->setLocalZOrder(kLoosePieceZ);
    removeShadow();
    reportUserInteraction();
    // Only a drop that placed a piece can complete the puzzle, and _completed keeps it from being
    // reported twice.
    if (!piece->isPlaced() || _completed) return;
    for (JigsawPiece* other : _pieces)
        if (!other->isPlaced()) return;
    _completed = true;
    if (_gameLayer) _gameLayer->onPuzzleCompletion();
}

// Sends the held piece back to its slot at its free scale, with no snap test, sound or completion
// check. The finger may still be down; its later moves and its release find no held piece and
// return at once.
void JigsawAnimalNode::releaseHeldPiece() {
    if (!_heldPiece) return;
    _heldPiece->setPosition(_heldPiece->getHomePosition());
    _heldPiece->setScale(_heldPiece->getFreeScale());
    _heldPiece->setLocalZOrder(kLoosePieceZ);
    _heldPiece = nullptr;
    removeShadow();
}

void JigsawAnimalNode::removeShadow() {
    if (!_shadow) return;
    _shadow->removeFromParent();
    // The board held the shadow, so removing it can free it and the pointer must not be kept.
    _shadow = nullptr;
}

void JigsawAnimalNode::reportUserInteraction() {
    IdleActionDispatcher::shared()->onUserInteraction();
}

// The checks run from the whole file down to its contents, so `why` names the first thing that
// fails; on success it is left as it was. The board layer counts in layers.size(), so a layout
// needs at least two layers to have a piece. Missing piece images are not looked for.
bool JigsawAnimalNode::isPuzzlePlayable(const JigsawPuzzleInfo& info, std::string& why) {
    std::string layoutFile = info.layoutFile();
    const Json::Value document = jsonReadDocument(layoutFile);
    const Json::Value& layers = layersOf(document);
    auto* files = engine::FileUtils::getInstance();
    if (layers.isNull())
        why = "layout " + layoutFile + " cannot be read";
    else if (!layers.isMember(info.boardLayer))
        why = "layout " + layoutFile + " has no board layer '" + info.boardLayer + "'";
    else if (!files->isFileExist(info.imageFile(info.boardLayer)))
        why = "silhouette " + info.imageFile(info.boardLayer) + " not found";
    else if (layers.size() < 2)
        why = "layout " + layoutFile + " has no pieces";
    else
        return true;
    return false;
}

}  // namespace Game
