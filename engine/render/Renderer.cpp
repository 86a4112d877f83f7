/*
 * Backend-independent defaults: quads reduce to drawTriangles, clips to rectangle intersection,
 * regions to whole frames.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::drawQuad(Texture2D* texture, const Vertex corners[4]) {
    // Both triangles share the diagonal between corners 1 and 2.
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, corners, 4, kIndices, 6);
}

Rect Renderer::nestClip(const Rect& clip, const Rect& outer) {
    float minX = std::max(clip.getMinX(), outer.getMinX()),
          minY = std::max(clip.getMinY(), outer.getMinY());
    float maxX = std::min(clip.getMaxX(), outer.getMaxX()),
          maxY = std::min(clip.getMaxY(), outer.getMaxY());
    // Disjoint spans clamp to empty: 0..10 within 20..30 gives -10, so width 0.
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

void Renderer::beginRegion(Color4B clear, const Rect&) { beginFrame(clear); }

}  // namespace engine
