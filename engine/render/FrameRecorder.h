// Records one frame's drawing instead of drawing it, and keeps a fingerprint of
// it (every triangle's texture and pixels version, vertices, colours, clip
// rectangles and the clear colour). The director draws a frame by recording it,
// comparing the fingerprint with the last frame it drew, and only when they
// differ replaying the recording into the real renderer and presenting it.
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

private:
    enum class Kind { Begin, Triangles, PushClip, PopClip };
    struct Command {
        Kind kind;
        Texture2D* texture = nullptr;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect rect;
        Color4B colour;
    };
    void mix(const void* data, size_t size);

    Size _size;
    uint64_t _hash = 0;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
