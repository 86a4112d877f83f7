// The engine's per-frame work on a scene of 1,000 sprites, each with a running
// rotation and a back-and-forth move: update time and draw-submission time per
// frame, against a bare loop doing the same arithmetic on plain structs.
//   build/default/bench/scene_frame_bench [frames]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SinkRenderer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kSprites = 1000;
constexpr float kFrame = 1.0f / 60.0f;

using bench::SinkRenderer;

// startX stays fixed as the origin of the move, while t accumulates the seconds that x is
// recomputed from.
struct Plain {
    float x, y, rotation, startX, t;
};

// Advances every item by one kFrame and returns the microseconds taken. The corner sums go into
// the caller's sink, which carries over from frame to frame.
double bareFrame(std::vector<Plain>& items, float& sink) {
    auto start = Clock::now();
    for (Plain& p : items) {
        // The same work: advance the two actions, then build the transform and four corners.
        p.t += kFrame;
        // A triangle wave with a two-second period: at t = 1.5 the phase is 1.5, folded to 0.5, so
        // x is startX + 50.
        float phase = std::fmod(p.t, 2.0f);
        p.x = p.startX + 100 * (phase < 1 ? phase : 2 - phase);
        // 180 degrees a second matches the sprites' 360 in two seconds, 3 degrees a frame; fmod
        // keeps the angle below 360.
        p.rotation = std::fmod(p.rotation + 180 * kFrame, 360.0f);
        float r = -p.rotation * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
        // The four corners of a 32 x 32 square, taken relative to its centre at 16, 16.
        for (float cx : {0.0f, 32.0f})
            for (float cy : {0.0f, 32.0f}) sink += c * (cx - 16) - s * (cy - 16) + p.x;
    }
    // Makes the sum count as used, so the compiler can't drop the loop being timed.
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv) {
    // At least 10 frames, even for text that atoi reads as 0, so the averages never divide by
    // zero.
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 600;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // This frame runs before the sprites exist and outside the timing.
    director->mainLoop(kFrame);
    Texture2D* texture =
        Texture2D::createWithPixels(32, 32, std::vector<uint8_t>(size_t(32) * 32 * 4, 255));
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Fifty to a row: sprite 999 is in row 19, column 49, at 1568, 760.
        int row = i / 50, column = i % 50;
        sprite->setPosition(float(column) * 32, float(row) * 40);
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        // The two moves cancel out, so repeating them doesn't make the sprite drift.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(1.0f, Vec2(100, 0)), MoveBy::create(1.0f, Vec2(-100, 0))})));
        scene->addChild(sprite);
    }
    SinkRenderer renderer;
    std::vector<Plain> plain(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        int row = i / 50, column = i % 50;
        // Same grid as the sprites, with the column's x given twice, as current position and as
        // startX.
        plain[i] = {float(column) * 32, float(row) * 40, 0, float(column) * 32, 0};
    }

    double update = 0, draw = 0, bare = 0;
    float sink = 0;
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        director->mainLoop(kFrame);
        auto t1 = Clock::now();
        director->drawScene(renderer);
        auto t2 = Clock::now();
        update += std::chrono::duration<double, std::micro>(t1 - t0).count();
        draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
        // Run in the same loop as the engine's frame, so both sides meet similar machine
        // conditions; it times itself.
        bare += bareFrame(plain, sink);
    }
    update /= frames;
    draw /= frames;
    bare /= frames;
    printf("scene of %d sprites with 2 running actions each, %d frames\n", kSprites, frames);
    printf("update per frame:          %8.1f us\n", update);
    printf("draw submission per frame: %8.1f us\n", draw);
    printf("bare loop per frame:       %8.1f us\n", bare);
    printf("engine / bare ratio:       %8.2f  (update + draw over the bare loop)\n",
           (update + draw) / bare);
    return 0;
}
