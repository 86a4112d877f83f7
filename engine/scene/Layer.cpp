/*
 * Gives screens a node the size of the window, and a variant that paints its whole content
 * rectangle in one colour. That colour is split into node colour and opacity at init, and draw
 * rebuilds it from the cascaded state, so later changes and fades handed down by a parent both
 * show.
 */
#include "engine/scene/Layer.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::create<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const DrawState& state) {
    const Size& size = getContentSize();
    Color4B color(state.color, uint8_t(std::lround(state.opacity * 255)));
    if (color.a == 0) return;
    Vertex corners[4] = {
        {nodeToWorld.apply({0, 0}), color, {0, 0}},
        {nodeToWorld.apply({size.width, 0}), color, {0, 0}},
        {nodeToWorld.apply({0, size.height}), color, {0, 0}},
        {nodeToWorld.apply({size.width, size.height}), color, {0, 0}},
    };
    renderer.drawQuad(nullptr, corners);
}

bool LayerColor::drawCovers(const AffineTransform& toWorld, const DrawState& state,
                            const Rect& target) const {
    // Rounds the opacity just as draw does, so it says yes only when the quad goes out with alpha
    // 255: 0.999 gives 254.7, which becomes 255, while 0.998 gives 254.49 and counts as
    // see-through.
    return std::lround(state.opacity * 255) == 255 && rectCovers(toWorld, getContentSize(), target);
}

}  // namespace engine
