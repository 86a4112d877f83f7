// A frame of the sound board scrolling through its largest grid (the Animal group,
// 50 framed thumbnails in 13 rows, with its scroll bar following) over the home
// screen, against a frame of the home screen alone, on the built asset tree:
//   1. the update (schedules, actions, the scroll view, the bar);
//   2. the draw submission through a renderer that only reads the vertices.
// Each measured frame moves the grid to the next step of a sweep from top to
// bottom and back, as a finger would.
//   build/default/bench/soundboard_frame_bench [frames [both|home|board]]
// "home" or "board" measures only that side (the same set-up either way), so that
// a whole-process timer can compare the two: hyperfine -N '... board' '... home'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GameBench.h"
#include "SinkRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "screens/browsing/AnimalButton.h"
#include "screens/browsing/SoundboardLayer.h"
#include "screens/home/HomeScene.h"

using namespace engine;
using bench::FrameCost;
using bench::kFrame;

namespace {
constexpr int kWarmUpFrames = 40;  // the scene change and the popup's opening

FrameCost measure(Scene* scene, SdlRenderer& software, int frames,
                  const std::function<void(Scene*)>& open, const std::function<void(int)>& step) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    director->mainLoop(kFrame);
    if (open) open(scene);
    bench::SinkRenderer sink;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        director->mainLoop(kFrame);
        // A few through the software renderer load and upload the textures.
        if (i < 3)
            director->drawScene(software);
        else
            director->drawScene(sink);
    }
    return bench::measureSubmission(frames, step);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 600;
    std::string side = argc > 2 ? argv[2] : "both";
    bench::GameBench game("soundboard-bench");  // assets, scratch data, 1600 x 800
    if (!game.software) return 1;
    SdlRenderer* software = game.software.get();

    FrameCost home, scrolling;
    if (side != "board")
        home = measure(Game::HomeScene::createScene(false), *software, frames, nullptr, nullptr);

    Game::SoundboardLayer* board = nullptr;
    auto open = [&board](Scene* scene) {
        board = Game::SoundboardLayer::create(nullptr);
        scene->addChild(board);
    };
    // Top to bottom in a second and a half, then back.
    auto sweep = [&board](int frame) {
        constexpr int kHalf = 90;
        int phase = frame % (2 * kHalf);
        float percent = 100.0f * float(phase < kHalf ? phase : 2 * kHalf - phase) / kHalf;
        board->getScrollView()->scrollToPercentVertical(percent, 0, false);
    };
    if (side != "home")
        scrolling = measure(Game::HomeScene::createScene(false), *software, frames, open, sweep);
    size_t thumbnails = AnimalButton::liveAnimalButtons.size();

    printf(
        "sound board scrolling its largest grid (%zu thumbnails) over the home screen,\n"
        "against the home screen alone, 1600 x 800, %d frames, microseconds per frame\n",
        thumbnails, frames);
    printf("%-22s %12s %10s %8s\n", "", "sound board", "home", "ratio");
    auto row = [](const char* name, double a, double b) {
        printf("%-22s %12.1f %10.1f %8.2f\n", name, a, b, a / b);
    };
    row("update", scrolling.update, home.update);
    row("draw submission", scrolling.submission, home.submission);
    row("update + submission", scrolling.update + scrolling.submission,
        home.update + home.submission);
    return 0;
}
