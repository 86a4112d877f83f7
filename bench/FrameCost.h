// What the frame benchmarks share: the cost of a frame in its three parts, measured
// over the running scene on the real director, and where the built asset tree is.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "SinkRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

inline double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// Microseconds per frame: the update (schedules, actions, animation), the draw
// submission through a renderer that only reads the vertices, and the full frame
// through the offscreen software renderer, read back as a screenshot would be.
struct FrameCost {
    double update = 0, submission = 0, software = 0;
};

// Measures `frames` frames of the running scene; `beforeFrame`, if given, runs at
// the start of each frame's update.
inline FrameCost measureFrames(engine::SdlRenderer& software, int frames,
                               const std::function<void()>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    SinkRenderer sink;
    FrameCost cost;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        if (beforeFrame) beforeFrame();
        director->mainLoop(kFrame);
        cost.update += microseconds(start);
        start = Clock::now();
        director->drawScene(sink);
        cost.submission += microseconds(start);
        start = Clock::now();
        director->drawScene(software);
        int width = 0, height = 0;
        benchmark::DoNotOptimize(software.readPixels(width, height));
        cost.software += microseconds(start);
    }
    cost.update /= frames;
    cost.submission /= frames;
    cost.software /= frames;
    return cost;
}

// The update and the draw submission alone (no software frame), over `frames`
// frames of the running scene; `beforeFrame(i)`, if given, runs before frame i.
inline FrameCost measureSubmission(int frames, const std::function<void(int)>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    SinkRenderer sink;
    FrameCost cost;
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        auto start = Clock::now();
        director->mainLoop(kFrame);
        cost.update += microseconds(start);
        start = Clock::now();
        director->drawScene(sink);
        cost.submission += microseconds(start);
    }
    cost.update /= frames;
    cost.submission /= frames;
    return cost;
}

// The asset tree built next to the benchmark programs.
inline std::filesystem::path builtAssets() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("assets") : self.parent_path().parent_path() / "assets";
}

}  // namespace bench
