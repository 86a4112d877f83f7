// A nine-slice sprite: an image cut into a 3 x 3 grid whose corners keep their size
// while the edges and the centre stretch, so a small image makes a panel of any
// content size. Colour and opacity tint it like a sprite.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Scale9Sprite : public Node {
public:
    // `capInsets` is the stretchable centre, in pixels of the image (origin at its
    // top-left); Rect::ZERO takes the middle third in each direction. An unreadable
    // file gives the engine's error image (and a log line).
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* create();
    ~Scale9Sprite() override;

    std::string getDescription() const override { return "Scale9Sprite"; }

    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    void setCapInsets(const Rect& capInsets) {
        _capInsets = capInsets;
        markDrawChanged();
    }
    // The centre as used: the given insets, or the middle third.
    Rect getCapInsets() const;
    // Off: the whole image stretches like a plain sprite.
    void setScale9Enabled(bool enabled) {
        _scale9 = enabled;
        markDrawChanged();
    }
    bool isScale9Enabled() const { return _scale9; }
    // The image's own size.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;
    bool drawCovers(const AffineTransform& toWorld, const DrawState& state,
                    const Rect& target) const override;

protected:
    Scale9Sprite();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    RefPtr<Texture2D> _texture;
    Rect _capInsets;
    bool _scale9 = true;
};

}  // namespace engine
