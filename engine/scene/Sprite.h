// A textured rectangle. The texture rectangle is in the image's pixels with the
// origin at the image's top-left; the content size follows it.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An unreadable file gives a sprite showing the engine's error image (and a log line).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite with no texture draws nothing until one is set.
    static Sprite* create();
    ~Sprite() override;

    std::string getDescription() const override { return "Sprite"; }

    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setSpriteFrame(SpriteFrame* frame);
    // The frame currently shown (made on request from the texture and rectangle).
    SpriteFrame* getSpriteFrame();
    void setFlippedX(bool flipped) {
        _flippedX = flipped;
        markDrawChanged();
    }
    void setFlippedY(bool flipped) {
        _flippedY = flipped;
        markDrawChanged();
    }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;
    bool drawCovers(const AffineTransform& toWorld, const DrawState& state,
                    const Rect& target) const override;

    using Node::init;
    bool init(Texture2D* texture, const Rect& rect);

protected:
    Sprite();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _frame;  // rebuilt when the rectangle changes
    Rect _rect;
    bool _flippedX = false, _flippedY = false;
};

}  // namespace engine
