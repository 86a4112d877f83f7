// A frame of a jigsaw puzzle while a piece is dragged (the lion: the board, the
// loose pieces, the held piece following the finger and, in challenge mode, the
// timer counting down) against a frame of the home screen, on the built asset
// tree:
//   1. the update (the finger's move through the event dispatch, schedules,
//      actions, the timer label's new text);
//   2. the draw submission through a renderer that only reads the vertices;
//   3. the full frame through the offscreen software renderer, read back.
//   build/default/bench/jigsaw_frame_bench [frames] [puzzle|normal|home]
// (puzzle: challenge mode, whose timer label shows a new text every frame;
// normal: the same puzzle without the timer). With a scene named, only that one
// runs, for timing whole runs from outside: hyperfine -N '... puzzle' '... home'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "GameBench.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "screens/home/HomeScene.h"
#include "screens/jigsaw/JigsawAnimalNode.h"
#include "screens/jigsaw/JigsawGameLayer.h"
#include "screens/jigsaw/JigsawPiece.h"

using namespace engine;
using bench::FrameCost;

namespace {
// The opening animation and the first second before the count-down starts.
constexpr int kWarmUpFrames = 70;

// A finger that holds a piece and moves it round a small circle, a frame at a time.
class Finger {
public:
    explicit Finger(Game::JigsawGameLayer* game) {
        Game::JigsawAnimalNode* board = game->getBoard();
        if (!board || board->getPieces().empty()) return;
        _centre = board->convertToWorldSpace(board->getPieces().back()->getPosition());
        _touch = Touch::create(0, _centre);
        _touch->retain();
        dispatcher()->dispatchTouchEvent(TouchPhase::Began, _touch);
    }
    ~Finger() {
        if (!_touch) return;
        dispatcher()->dispatchTouchEvent(TouchPhase::Ended, _touch);
        _touch->release();
    }
    void move() {
        if (!_touch) return;
        _angle += 0.05f;
        _touch->moveTo(_centre + Vec2(std::cos(_angle) * 20, std::sin(_angle) * 20));
        dispatcher()->dispatchTouchEvent(TouchPhase::Moved, _touch);
    }

private:
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    Touch* _touch = nullptr;
    Vec2 _centre;
    float _angle = 0;
};

// A frame of the lion's puzzle with a piece dragged; false when no piece was held.
bool measurePuzzle(bool challenge, SdlRenderer& software, int frames, FrameCost& cost) {
    Scene* scene = Scene::create();
    auto* game = Game::JigsawGameLayer::create(challenge, Game::JigsawAnimals::Lion, nullptr);
    scene->addChild(game);
    std::optional<Finger> finger;
    cost = bench::measureFrames(scene, software, kWarmUpFrames, frames, [&] {
        if (!finger) finger.emplace(game);  // after the warm-up: the opening takes no touch
        finger->move();
    });
    // Still held at the end: every measured frame moved the piece.
    return game->getBoard() && game->getBoard()->getHeldPiece();
}
}  // namespace

int main(int argc, char** argv) {
    // Under a minute of frames: the challenge's count-down must not run out.
    int frames = argc > 1 ? std::clamp(atoi(argv[1]), 10, 3500) : 600;
    const char* only = argc > 2 ? argv[2] : nullptr;
    bench::GameBench bench("jigsaw-bench");
    if (!bench.software) return 1;
    SdlRenderer& software = *bench.software;

    auto wanted = [only](const char* name) { return !only || strcmp(only, name) == 0; };
    FrameCost home, challenge, normal;
    if (wanted("home"))
        home = bench::measureFrames(Game::HomeScene::createScene(false), software, kWarmUpFrames,
                                    frames);
    for (bool isChallenge : {true, false}) {
        if (!wanted(isChallenge ? "puzzle" : "normal")) continue;
        if (!measurePuzzle(isChallenge, software, frames, isChallenge ? challenge : normal)) {
            fprintf(stderr, "jigsaw_frame_bench: no piece was held\n");
            return 1;
        }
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
    return 0;
}
