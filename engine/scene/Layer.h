// A full-window node that screens build on. LayerColor fills itself with a colour.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    // Fills the window; opacity is the colour's alpha.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height);
    std::string getDescription() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;
    bool drawCovers(const AffineTransform& toWorld, const DrawState& state,
                    const Rect& target) const override;
};

}  // namespace engine
