// What the scene graph draws through. Positions are window pixels with the origin
// at the bottom-left; texture coordinates run 0..1 from the image's top-left.
// The SDL implementation draws for real; tests use a recording one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Geometry.h"

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the target in pixels.
    virtual Size getTargetSize() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;
    // `texture` may be null for a solid fill. Indices name triangles (3 each).
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // Clip rectangles nest: each one is intersected with the one around it.
    virtual void pushClipRect(const Rect& windowRect) = 0;
    virtual void popClipRect() = 0;
    // Uploads the texture now, ahead of its first draw; renderers without a
    // texture store ignore it.
    virtual void prepareTexture(Texture2D*) {}

    // Renderers that keep the picture of the last frame they drew can draw the
    // next one again only where it changed: the frame then begins with one
    // beginRegion per region instead of beginFrame. Each region (whole pixels)
    // is cleared to `clear`, and the draws until the next region or endFrame
    // land only inside it. Clip rectangles nest inside the region.
    virtual bool canRedrawRegions() const { return false; }
    // How many regions a frame may have at most; more are merged into fewer.
    virtual size_t maxRegions() const { return 4; }
    virtual void beginRegion(Color4B clear, const Rect& region);
    // Within a region: puts back the picture kept under `key` and returns true,
    // or returns false; keepUnderlay keeps the region's picture as it is now
    // under `key`. Renderers that keep nothing ignore them.
    virtual bool restoreUnderlay(uint64_t /*key*/, const Rect& /*region*/) { return false; }
    virtual void keepUnderlay(uint64_t /*key*/, const Rect& /*region*/) {}

    // `clip` cut by the clip around it, as renderers nest clip rectangles.
    static Rect nestClip(const Rect& clip, const Rect& outer);

    // Draws one textured or solid quad; corners in the order bottom-left,
    // bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex corners[4]);
};

}  // namespace engine
