#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawQuad(Texture2D* texture, const Vertex corners[4]) {
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, corners, 4, kIndices, 6);
}

void Renderer::beginRegion(Color4B clear, const Rect&) { beginFrame(clear); }

}  // namespace engine
