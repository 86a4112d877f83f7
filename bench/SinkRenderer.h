// A renderer for benchmarks: it reads every vertex, as a real one would, and
// draws nothing, so a measurement is the engine's own submission work.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"

namespace bench {

class SinkRenderer : public engine::Renderer {
public:
    engine::Size getTargetSize() const override { return {1600, 800}; }
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture2D*, const engine::Vertex* v, int n, const int*,
                       int) override {
        for (int i = 0; i < n; ++i) sum += v[i].position.x;
        benchmark::DoNotOptimize(sum);
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    float sum = 0;
};

}  // namespace bench
