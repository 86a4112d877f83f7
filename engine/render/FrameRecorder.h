// Records one frame's drawing instead of drawing it, and keeps a fingerprint of
// it (every triangle's texture and pixels version, vertices, colours, clip
// rectangles and the clear colour). The director draws a frame by recording it,
// comparing it with the last frame it drew, and only when they differ replaying
// the recording into the real renderer and presenting it: the whole frame, or,
// where the renderer keeps its last picture, only the regions whose draws changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class FrameRecorder : public Renderer {
public:
    // Starts an empty recording for a target of `size`.
    void reset(const Size& size);

    Size getTargetSize() const override { return _size; }
    void beginFrame(Color4B clear) override;
    void endFrame() override {}
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClipRect(const Rect& windowRect) override;
    void popClipRect() override;

    uint64_t getFingerprint() const { return _hash; }
    // Draws the recording into `target` from its beginFrame on; the caller ends
    // the frame (which presents it).
    void replay(Renderer& target) const;

    // The regions (whole pixels, window coordinates, clipped to the target) whose
    // pixels may differ between `last` and this recording: the old and the new
    // place of every draw that changed, was added or went. Returns false when the
    // whole frame must be drawn (another size or clear colour, a draw without
    // bounds, or regions over half the target); an empty list means the two
    // draw the same picture. Where a draw keeps its triangles and only some of
    // them move (a skeleton's limb), only those triangles count. A change that
    // an opaque draw after it, the same in both frames, paints over entirely (a
    // screen over the one that moves) makes no region.
    // At most `most` regions (at least one); more are merged.
    bool changedRegions(const FrameRecorder& last, std::vector<Rect>& regions,
                        size_t most = kMaxRegions);
    // Draws only `regions` into a target that kept the last frame
    // (Renderer::canRedrawRegions): each is cleared and redrawn by the draws
    // that touch it, clipped to it. The caller ends the frame.
    void replayRegions(Renderer& target, const std::vector<Rect>& regions) const;

    // At most this many separate regions by default; more are merged.
    static constexpr size_t kMaxRegions = 4;
    // Regions are whole cells of this many pixels.
    static constexpr int kGrid = 16;

private:
    enum class Kind { Begin, Triangles, PushClip, PopClip };
    // Whole pixels, [x0, x1) x [y0, y1), y up.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Command {
        Kind kind;
        Texture2D* texture = nullptr;
        unsigned generation = 0;  // of the texture's pixels
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect rect;
        Color4B colour;
        // Draws only: what they draw (with the clip in force) and where.
        uint64_t hash = 0;
        Box bounds;
        // The clip in force, cut to the target (the whole target without one).
        Box clip;
        // Whole pixels it paints opaquely (an upright opaque quad), else empty.
        Box cover;
    };
    void mix(const void* data, size_t size);
    // The commands with the draws from firstDraw to endDraw, or with `region`
    // only those of them that touch it (the frame's beginning left to the caller).
    void replayInto(Renderer& target, const Box* region, size_t firstDraw, size_t endDraw) const;
    static bool touches(const Command& command, const Box& region);
    Color4B clearColour() const;
    static void addRegion(std::vector<Box>& boxes, Box box, size_t most);
    // For two draws of the same triangles (texture, clip, indices) whose vertices
    // differ: the old and new place of each triangle that changed, each cut by the
    // clip, through `add`. False when the two are not such a pair.
    template <typename Add>
    bool addChangedTriangles(const FrameRecorder& last, const Command& was, const Command& now,
                             Add&& add) const;
    // The opaque box of a quad drawn with `vertices` (see Command::cover).
    Box opaqueBox(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount) const;

    Size _size;
    uint64_t _hash = 0;
    bool _bounded = true;
    size_t _stableDraws = 0;  // leading draws the same as the last frame's
    std::vector<Command> _commands;
    std::vector<size_t> _draws;  // indices of the Triangles commands
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Rect> _clips;  // nested, each already cut by the one around it
};

}  // namespace engine
