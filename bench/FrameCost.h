// What every frame benchmark shares, so that the figures of different programs
// compare: the cost of a frame in its three parts, measured over the running
// scene on the real director; the cost of the window's path (the director
// drawing on demand into a renderer) and its bare-present baseline; and where
// the built asset tree is.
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

// Measures `frames` frames of the running scene in two passes, so that the
// software frame's read-back (megabytes through the caches) does not land in the
// other figures: first the update and submission (measureSubmission), then as
// many frames again, each drawn by `software` and read back. `beforeFrame`, if
// given, runs at the start of each frame's update.
inline FrameCost measureFrames(engine::SdlRenderer& software, int frames,
                               const std::function<void()>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    FrameCost cost = measureSubmission(frames, [&](int) {
        if (beforeFrame) beforeFrame();
    });
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame();
        director->mainLoop(kFrame);
        auto start = Clock::now();
        director->drawScene(software);
        int width = 0, height = 0;
        benchmark::DoNotOptimize(software.readPixels(width, height));
        cost.software += microseconds(start);
    }
    cost.software /= frames;
    return cost;
}

// The window's path: `frames` whole frames of the director drawing into
// `renderer` as it draws into a window (recorded, fingerprinted, compared with
// the last drawn frame, drawn where it changed and presented), in microseconds
// per frame, with how many of them drew and how many only in places.
struct WindowPathCost {
    double frame = 0;
    unsigned long drawn = 0, partial = 0;
};

inline WindowPathCost measureWindowPath(engine::Renderer& renderer, int frames,
                                        const std::function<void()>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->setNeedsRedraw();
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);  // the whole first frames
    unsigned long drawn = director->getDrawnFrames(), partial = director->getPartialFrames();
    WindowPathCost cost;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        if (beforeFrame) beforeFrame();
        director->mainLoop(kFrame);
        cost.frame += microseconds(start);
    }
    cost.frame /= frames;
    cost.drawn = director->getDrawnFrames() - drawn;
    cost.partial = director->getPartialFrames() - partial;
    director->setRenderer(nullptr);
    return cost;
}

// The baseline of the window's path: a bare present of the same renderer (the
// frame begun, cleared and ended, nothing drawn), in microseconds.
inline double measureBarePresent(engine::Renderer& renderer, int frames) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        renderer.endFrame();
    }
    return microseconds(start) / frames;
}

// The asset tree built next to the benchmark programs.
inline std::filesystem::path builtAssets() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("assets") : self.parent_path().parent_path() / "assets";
}

}  // namespace bench
