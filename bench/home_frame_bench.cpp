// A frame of the home screen (the town map with its twelve houses, the Animal Fun
// skeletons, the sparrow, the corner buttons and the blinking New Game sign) against
// a frame of an empty scene, on the built asset tree:
//   1. the update (schedules, actions, skeleton animation);
//   2. the draw submission through a renderer that only reads the vertices;
//   3. the full frame through the offscreen software renderer, read back as a
//      screenshot would be.
//   build/default/bench/home_frame_bench [frames]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FrameCost.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/home/HomeScene.h"

using namespace engine;
namespace {
using bench::FrameCost;
using bench::kFrame;

FrameCost measure(Scene* scene, SdlRenderer& software, int frames) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    for (int i = 0; i < 3; ++i) {  // the scene change, then textures loaded and uploaded
        director->mainLoop(kFrame);
        director->drawScene(software);
    }
    return bench::measureFrames(software, frames);
}
}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    setLogToStderr(false);
    auto* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(bench::builtAssets().string() + "/");
    auto data =
        std::filesystem::temp_directory_path() / ("moxalo-home-bench-" + std::to_string(getpid()));
    files->setWritablePath(data.string());
    Device::setLanguageCode("en");

    Director* director = Director::getInstance();
    director->setWinSize(Size(1600, 800));
    director->runWithScene(Scene::create());
    director->mainLoop(kFrame);
    std::unique_ptr<SdlRenderer> software = SdlRenderer::createOffscreen(1600, 800);
    if (!software) {
        fprintf(stderr, "home_frame_bench: no offscreen renderer\n");
        return 1;
    }

    FrameCost empty = measure(Scene::create(), *software, frames);
    FrameCost home = measure(Game::HomeScene::createScene(false), *software, frames);

    printf("home screen at 1600 x 800 against an empty scene, %d frames, microseconds per frame\n",
           frames);
    printf("%-34s %10s %10s %8s\n", "", "home", "empty", "ratio");
    auto row = [](const char* name, double a, double b) {
        printf("%-34s %10.1f %10.1f %8.1f\n", name, a, b, a / b);
    };
    row("update", home.update, empty.update);
    row("draw submission", home.submission, empty.submission);
    row("full frame, software + read-back", home.software, empty.software);
    director->reset();
    std::filesystem::remove_all(data);
    return 0;
}
