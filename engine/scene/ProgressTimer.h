// Shows part of a sprite as a progress bar: the share given by the percentage,
// growing from the midpoint along the axes whose change rate is 1 (a rate of (1, 0)
// with midpoint (0, 0) fills from left to right).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);
    ~ProgressTimer() override;

    std::string getDescription() const override { return "ProgressTimer"; }

    void setType(Type type) {
        _type = type;
        markDrawChanged();
    }
    Type getType() const { return _type; }
    // 0..100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Where the bar grows from, 0..1 of the sprite in each direction.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // How much each direction follows the percentage, 0..1 (0 keeps it whole).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    // The part of the sprite shown, in this node's space.
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;

protected:
    ProgressTimer();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    RefPtr<Sprite> _sprite;  // drawn by this node, not a child
    Type _type = Type::BAR;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
};

}  // namespace engine
