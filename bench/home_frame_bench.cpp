// A frame of the home screen (the town map with its twelve houses, the Animal Fun
// skeletons, the sparrow, the corner buttons and the blinking New Game sign) against
// a frame of the same pictures drawn as plain, still sprites (one sprite over the
// bounds of each textured draw of a home frame: the textures, the covered pixels and
// the draw count of the home screen without its nodes, actions and skeletons), on
// the built asset tree:
//   1. the update (schedules, actions, skeleton animation);
//   2. the draw submission through a renderer that only reads the vertices;
//   3. the full frame through the offscreen software renderer, read back as a
//      screenshot would be.
//   build/default/bench/home_frame_bench [frames]
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameBench.h"
#include "StillPictures.h"
#include "screens/home/HomeScene.h"

using namespace engine;
using bench::FrameCost;

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    bench::GameBench game("home-bench");
    if (!game.software) return 1;
    SdlRenderer* software = game.software.get();

    // Three frames: the scene change, then textures loaded and uploaded.
    FrameCost home =
        bench::measureFrames(Game::HomeScene::createScene(false), *software, 3, frames);
    bench::QuadCollector collector;
    Director::getInstance()->drawScene(collector);
    std::vector<bench::QuadCollector::Quad> quads = collector.quads;
    FrameCost plain = bench::measureFrames(bench::plainSprites(quads), *software, 3, frames);

    printf(
        "home screen at 1600 x 800 against its %zu pictures as plain sprites, %d frames, "
        "microseconds per frame\n",
        quads.size(), frames);
    printf("%-34s %10s %10s %8s\n", "", "home", "sprites", "ratio");
    auto row = [](const char* name, double a, double b) {
        printf("%-34s %10.1f %10.1f %8.1f\n", name, a, b, a / b);
    };
    row("update", home.update, plain.update);
    row("draw submission", home.submission, plain.submission);
    row("full frame, software + read-back", home.software, plain.software);
    return 0;
}
