// A renderer that draws nothing and keeps every call, for tests of what nodes draw.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace testing_support {

class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        std::vector<engine::Rect> clips;  // the clip stack at the time of the draw
    };

    explicit RecordingRenderer(engine::Size target = {1600, 800}) : _target(target) {}
    engine::Size getTargetSize() const override { return _target; }
    void beginFrame(engine::Color4B) override { draws.clear(); }
    void endFrame() override {}
    void drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        draws.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                         std::vector<int>(indices, indices + indexCount), clips});
    }
    void pushClipRect(const engine::Rect& rect) override { clips.push_back(rect); }
    void popClipRect() override { clips.pop_back(); }

    // The smallest rectangle around a draw's vertices.
    static engine::Rect bounds(const Draw& draw) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : draw.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }

    std::vector<Draw> draws;
    std::vector<engine::Rect> clips;

private:
    engine::Size _target;
};

}  // namespace testing_support
