// A frame of a jigsaw puzzle while a piece is dragged (the lion in challenge mode:
// the board, the loose pieces, the held piece following the finger and the timer
// counting down) against a frame of the home screen, on the built asset tree:
//   1. the update (the finger's move through the event dispatch, schedules,
//      actions, the timer label's new text);
//   2. the draw submission through a renderer that only reads the vertices;
//   3. the full frame through the offscreen software renderer, read back.
//   build/default/bench/jigsaw_frame_bench [frames] [puzzle|normal|home]
// (puzzle: challenge mode, whose timer label shows a new text every frame;
// normal: the same puzzle without the timer).
// With a scene named, only that scene runs (for timing whole runs from outside,
// e.g. farm-bench -- jigsaw_frame_bench 3000 puzzle --vs '... 3000 home').
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "SinkRenderer.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/home/HomeScene.h"
#include "screens/jigsaw/JigsawAnimalNode.h"
#include "screens/jigsaw/JigsawGameLayer.h"
#include "screens/jigsaw/JigsawPiece.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct FrameCost {
    double update = 0, submission = 0, software = 0;  // microseconds per frame
};

double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// A finger that holds a piece and moves it round a small circle, a frame at a time.
class Finger {
public:
    explicit Finger(Game::JigsawGameLayer* game) {
        Game::JigsawAnimalNode* board = game ? game->getBoard() : nullptr;
        if (!board || board->getPieces().empty()) return;
        JigsawPiece* piece = board->getPieces().back();
        _centre = board->convertToWorldSpace(piece->getPosition());
        _touch = Touch::create(0, _centre);
        _touch->retain();
        Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Began,
                                                                          _touch);
    }
    ~Finger() {
        if (!_touch) return;
        Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Ended,
                                                                          _touch);
        _touch->release();
    }
    void move() {
        if (!_touch) return;
        _angle += 0.05f;
        _touch->moveTo(_centre + Vec2(std::cos(_angle) * 20, std::sin(_angle) * 20));
        Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Moved,
                                                                          _touch);
    }

private:
    Touch* _touch = nullptr;
    Vec2 _centre;
    float _angle = 0;
};

FrameCost measure(Scene* scene, Game::JigsawGameLayer* game, SdlRenderer& software, int frames) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    bench::SinkRenderer sink;
    // The scene change, the opening animation and the first second before the count-down.
    for (int i = 0; i < 70; ++i) {
        director->mainLoop(kFrame);
        director->drawScene(software);
    }
    Finger finger(game);
    FrameCost cost;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        finger.move();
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
    // Still held at the end: every measured frame moved the piece.
    if (game && !game->getBoard()->getHeldPiece()) {
        fprintf(stderr, "jigsaw_frame_bench: no piece was held\n");
        exit(1);
    }
    cost.update /= frames;
    cost.submission /= frames;
    cost.software /= frames;
    return cost;
}

std::filesystem::path builtAssets() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("assets") : self.parent_path().parent_path() / "assets";
}

Scene* puzzleScene(bool challenge, Game::JigsawGameLayer*& game) {
    Scene* scene = Scene::create();
    game = Game::JigsawGameLayer::create(challenge, Game::JigsawAnimals::Lion, nullptr);
    scene->addChild(game);
    return scene;
}
}  // namespace

int main(int argc, char** argv) {
    // Under a minute of frames: the challenge's count-down must not run out.
    int frames = argc > 1 ? std::clamp(atoi(argv[1]), 10, 3500) : 600;
    const char* only = argc > 2 ? argv[2] : nullptr;
    setLogToStderr(false);
    auto* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(builtAssets().string() + "/");
    auto data = std::filesystem::temp_directory_path() /
                ("moxalo-jigsaw-bench-" + std::to_string(getpid()));
    files->setWritablePath(data.string());
    Device::setLanguageCode("en");

    Director* director = Director::getInstance();
    director->setWinSize(Size(1600, 800));
    director->runWithScene(Scene::create());
    director->mainLoop(kFrame);
    // Every frame is also drawn by the software renderer, read back as a screenshot
    // would be, as the home screen's benchmark does.
    std::unique_ptr<SdlRenderer> software = SdlRenderer::createOffscreen(1600, 800);
    if (!software) {
        fprintf(stderr, "jigsaw_frame_bench: no offscreen renderer\n");
        return 1;
    }

    auto wanted = [only](const char* name) { return !only || strcmp(only, name) == 0; };
    FrameCost home, challenge, normal;
    if (wanted("home"))
        home = measure(Game::HomeScene::createScene(false), nullptr, *software, frames);
    for (bool isChallenge : {true, false}) {
        if (!wanted(isChallenge ? "puzzle" : "normal")) continue;
        Game::JigsawGameLayer* game = nullptr;
        Scene* scene = puzzleScene(isChallenge, game);
        (isChallenge ? challenge : normal) = measure(scene, game, *software, frames);
    }
    if (!only) {
        printf(
            "a jigsaw puzzle with a piece dragged (challenge mode, its timer counting; normal "
            "mode)\n"
            "against the home screen at 1600 x 800, %d frames, microseconds per frame\n",
            frames);
        printf("%-22s %10s %10s %10s %8s %8s\n", "", "challenge", "normal", "home", "ch/home",
               "no/home");
        auto row = [](const char* name, double a, double b, double c) {
            printf("%-22s %10.1f %10.1f %10.1f %8.2f %8.2f\n", name, a, b, c, a / c, b / c);
        };
        row("update", challenge.update, normal.update, home.update);
        row("draw submission", challenge.submission, normal.submission, home.submission);
        row("software + read-back", challenge.software, normal.software, home.software);
    } else {
        const FrameCost& cost = strcmp(only, "home") == 0     ? home
                                : strcmp(only, "normal") == 0 ? normal
                                                              : challenge;
        printf(
            "%s: update %.1f us, draw submission %.1f us, software %.1f us per frame (%d frames)\n",
            only, cost.update, cost.submission, cost.software, frames);
    }
    director->reset();
    std::filesystem::remove_all(data);
    return 0;
}
