// JigsawPiece: one piece of a jigsaw puzzle, a sprite of its part of the picture.
// It is loose (at its home position in a column, at its free scale), held (at the
// board's scale, following the finger) or placed (at its place on the silhouette,
// never picked up again until the puzzle restarts). The board owns it as a child.
#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

class JigsawPiece : public engine::Sprite {
public:
    // Autoreleased; `file` is the piece image.
    static JigsawPiece* create(const std::string& file);

    bool init(const std::string& file);
    std::string getDescription() const override { return "JigsawPiece"; }

    // The centre of its place, in board coordinates (from the layout file).
    const engine::Vec2& getCorrectPosition() const { return _correctPosition; }
    void setCorrectPosition(const engine::Vec2& position) { _correctPosition = position; }
    // Where it lies while loose, in the board node's space.
    const engine::Vec2& getHomePosition() const { return _homePosition; }
    void setHomePosition(const engine::Vec2& position) { _homePosition = position; }
    bool isPlaced() const { return _placed; }
    void setPlaced(bool placed) { _placed = placed; }
    float getFreeScale() const { return _freeScale; }
    void setFreeScale(float scale) { _freeScale = scale; }
    // The layer name it was made from (the image's stem).
    const std::string& getLayerName() const { return _layerName; }
    void setLayerName(std::string name) { _layerName = std::move(name); }

protected:
    JigsawPiece() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::Vec2 _correctPosition;
    engine::Vec2 _homePosition;
    bool _placed = false;
    float _freeScale = 1.0f;
    std::string _layerName;
};
