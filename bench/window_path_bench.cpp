// The window's path of a frame, with the offscreen software renderer standing in
// for the window: the director records the scene, fingerprints it, compares it
// with the last drawn frame, draws what changed and presents it. Three screens at
// 1600 x 800 on the built asset tree, each against a baseline measured in this
// program:
//   - a static screen (the home screen's pictures as plain, still sprites)
//     against a bare present of the same renderer (begun, cleared, ended): as
//     it idles (nothing changed, nothing recorded), and recorded every frame
//     (a node touched without a change: recorded, fingerprinted, found the
//     same, not drawn);
//   - the ambient home screen as it starts (the Animal Fun tree house's looping
//     skeletons, the New Game sign) against the static screen;
//   - a busy screen (the same pictures, every one moving every frame) against
//     the bare present.
//   build/default/bench/window_path_bench [frames]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "GameBench.h"
#include "StillPictures.h"
#include "engine/scene/Scene.h"
#include "screens/home/HomeScene.h"

using namespace engine;

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    bench::GameBench game("window-path-bench");
    if (!game.software) return 1;
    SdlRenderer& software = *game.software;
    Director* director = Director::getInstance();

    // The home screen, settled, and its pictures.
    director->replaceScene(Game::HomeScene::createScene(false));
    for (int i = 0; i < 60; ++i) director->mainLoop(bench::kFrame);
    bench::QuadCollector collector;
    director->drawScene(collector);
    std::vector<bench::QuadCollector::Quad> quads = collector.quads;
    bench::WindowPathCost ambient = bench::measureWindowPath(software, frames);

    Scene* still = bench::plainSprites(quads);
    director->replaceScene(still);
    director->mainLoop(bench::kFrame);
    bench::WindowPathCost statics = bench::measureWindowPath(software, frames);
    bench::WindowPathCost recorded =
        bench::measureWindowPath(software, frames, [] { Node::markDrawChanged(); });
    int step = 0;
    bench::WindowPathCost busy = bench::measureWindowPath(software, frames, [&] {
        float shift = ++step % 2 ? 1.0f : -1.0f;
        for (Node* sprite : still->getChildren())
            sprite->setPositionX(sprite->getPositionX() + shift);
    });
    double bare = bench::measureBarePresent(software, frames);

    printf(
        "window path at 1600 x 800 (offscreen software renderer), %d frames, "
        "microseconds per frame\n",
        frames);
    printf("%-40s %10s %8s %8s %8s\n", "", "frame", "drawn", "partial", "ratio");
    auto row = [](const char* name, const bench::WindowPathCost& cost, double baseline) {
        printf("%-40s %10.1f %8lu %8lu %8.2f\n", name, cost.frame, cost.drawn, cost.partial,
               cost.frame / baseline);
    };
    printf("%-40s %10.1f\n", "bare present", bare);
    row("static screen / bare present", statics, bare);
    row("static screen recorded / bare present", recorded, bare);
    row("ambient home / static screen", ambient, statics.frame);
    row("ambient home / static screen recorded", ambient, recorded.frame);
    row("busy screen / bare present", busy, bare);
    return 0;
}
