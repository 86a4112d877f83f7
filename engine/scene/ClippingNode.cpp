/*
 * Limits a node's drawing to the bounding box of a separate stencil node. visit() pushes that box
 * as a clip around the ordinary drawing, while setStencil(), onEnter(), onExit() and the
 * destructor keep the stencil's running state in step with the node's.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode::~ClippingNode() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
}

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) { return engine::create<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // Without this, the director could take the frame as unchanged and skip drawing the new clip.
    markDrawChanged();
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    _stencil = stencil;
    // The stencil runs its actions while it clips, like a child would.
    if (_stencil && isRunning()) _stencil->onEnter();
}

// Needs a stencil; visit() checks for one first.
Rect ClippingNode::getClipRect(const AffineTransform& nodeToWorld) const {
    const Size& size = _stencil->getContentSize();
    return nodeToWorld.concat(_stencil->getNodeToParentTransform())
        .applyToRect(Rect(0, 0, size.width, size.height));
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         const DrawState& parent) {
    if (!isVisible()) return;
    if (!_stencil || !_stencil->isVisible()) {
        Node::visit(renderer, parentToWorld, parent);
        return;
    }
    // Node::visit() takes the parent's transform, so only the clip needs this node's own added
    // here.
    renderer.pushClipRect(getClipRect(parentToWorld.concat(getNodeToParentTransform())));
    Node::visit(renderer, parentToWorld, parent);
    renderer.popClipRect();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onExit() {
    // The reverse of onEnter(): the stencil stops before the node.
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

}  // namespace engine
