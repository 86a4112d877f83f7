// Draws its children only inside its stencil. The renderer clips to rectangles, so
// the stencil's bounding box on screen is the clip: exact for rectangular stencils
// (the bars and panels the game clips), a box around any other shape. Clips nest.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // The stencil is placed in the clipping node's space, as a child would be, but
    // it is not drawn. Without a stencil nothing is clipped.
    static ClippingNode* create(Node* stencil);
    using Node::init;
    bool init(Node* stencil);
    ~ClippingNode() override;

    std::string getDescription() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // Kept for callers that set it; a rectangular clip has no alpha to test.
    void setAlphaThreshold(float threshold) {
        _alphaThreshold = threshold;
        markDrawChanged();
    }
    float getAlphaThreshold() const { return _alphaThreshold; }

    // The clip on screen, in window pixels, for the given transform of this node.
    Rect getClipRect(const AffineTransform& nodeToWorld) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               const DrawState& parent) override;
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    RefPtr<Node> _stencil;  // entered and left with this node, not a child
    float _alphaThreshold = 1.0f;
};

}  // namespace engine
