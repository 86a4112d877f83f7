// A child playing 50 levels of each quiz in a row, on the built asset tree over the
// home screen, tapping the target as soon as the cards answer:
//   - the resident memory after level 1, level 2 (the first with the most cards)
//     and level 50;
//   - the worst frame of the whole run (update and draw submission), and the
//     average, for levels 1 to 5 and 46 to 50;
//   - a quiz frame (level 2, ten cards) against a home-screen frame: the update,
//     the draw submission and the full software frame with read-back.
//   build/default/bench/quiz_levels_bench [levels]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "FrameCost.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/home/HomeScene.h"
#include "screens/quiz/AnimalCard.h"
#include "screens/quiz/FindGameLayer.h"
#include "screens/quiz/IdentifyGameLayer.h"

using namespace engine;

namespace {
using bench::Clock;
using bench::FrameCost;
using bench::kFrame;
using bench::microseconds;

// The second field of statm is the resident size in pages. With 4096-byte pages the factor is 4,
// so 5000 pages give 20000 kB. If the file can't be read, the result is 0.
long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One frame: the update and the draw submission, in microseconds.
double frame(bench::SinkRenderer& sink) {
    auto start = Clock::now();
    Director::getInstance()->mainLoop(kFrame);
    Director::getInstance()->drawScene(sink);
    return microseconds(start);
}

// The quiz layer now in front (the newest one that is not going).
Game::QuizLayer* currentQuiz(Node* home) {
    // Later children overwrite earlier ones, so the last open quiz in child order wins. While one
    // level's layer is still leaving, it is passed over. Null when no quiz is open.
    Game::QuizLayer* found = nullptr;
    for (Node* child : home->getChildren())
        if (auto* quiz = dynamic_cast<Game::QuizLayer*>(child); quiz && !quiz->isClosing())
            found = quiz;
    return found;
}

// Sends a whole tap in one go: Began and Ended at the same world point, with no frame run between
// them. The node must already take touches, which is why playLevels waits first.
void tapCentre(Node* node) {
    const Size& size = node->getContentSize();
    Vec2 at = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    Touch* touch = Touch::create(0, at);
    // Held across both dispatches and released after the second, since the same touch object
    // serves both.
    touch->retain();
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchEvent(TouchPhase::Began, touch);
    dispatcher->dispatchTouchEvent(TouchPhase::Ended, touch);
    touch->release();
}

// What one quiz's run leaves behind: memory in kB, texture counts from the cache and frame times
// in microseconds. When ok is false the run stopped early, and the averages cover just the frames
// played until then.
struct Run {
    long rssLevel1 = 0, rssLevel2 = 0, rssLast = 0;
    size_t texturesLevel1 = 0, texturesLast = 0;
    double worst = 0, firstAverage = 0, lastAverage = 0;
    int worstLevel = 0;
    bool ok = true;
};

// Plays `levels` levels by opening one quiz and answering it; the quiz moves itself on to the next
// level. `ready` is the wait in seconds before the cards answer, `next` the wait after the tap,
// and both are turned into frames at 60 a second.
Run playLevels(Node* home, const std::function<Node*()>& open, float ready, float next,
               int levels) {
    bench::SinkRenderer sink;
    Run run;
    home->addChild(open());
    double sums[2] = {0, 0};
    int counts[2] = {0, 0};
    for (int level = 1; level <= levels; ++level) {
        auto account = [&](double cost) {
            // A strict comparison, so on a tie the earlier level keeps the record.
            if (cost > run.worst) {
                run.worst = cost;
                run.worstLevel = level;
            }
            // For 50 levels, 1 to 5 go to part 0, 46 to 50 to part 1 and the rest to neither. The
            // first part wins an overlap: with 6 levels, 1 to 5 are in part 0 and part 1 has level
            // 6 alone.
            int part = level <= 5 ? 0 : level > levels - 5 ? 1 : -1;
            if (part >= 0) {
                sums[part] += cost;
                ++counts[part];
            }
        };
        for (int i = 0; i < int(ready * 60); ++i) account(frame(sink));
        // Looked up afresh for every level, because the layer found for the level before may be
        // closing by now.
        Game::QuizLayer* quiz = currentQuiz(home);
        if (!quiz || !quiz->getTarget()) {
            run.ok = false;
            break;
        }
        // The right card is found by comparing animals, so the answer is always correct and the
        // run never has to deal with a wrong one.
        for (Game::AnimalCard* card : quiz->getCards())
            if (card->getAnimal() == quiz->getTarget()) tapCentre(card);
        // These frames are charged to the level just answered, so the cost of bringing in the next
        // one counts here if it falls within the wait.
        for (int i = 0; i < int(next * 60); ++i) account(frame(sink));
        if (level == 2) run.rssLevel2 = residentKilobytes();
        if (level == 1) {
            run.rssLevel1 = residentKilobytes();
            run.texturesLevel1 = TextureCache::getInstance()->getTextureCount();
        }
    }
    // Read before the quiz is closed, so the figures include the layer still on screen, as the
    // level 1 figures do.
    run.rssLast = residentKilobytes();
    run.texturesLast = TextureCache::getInstance()->getTextureCount();
    // A part with no frames, as when the run stops early, gives 0 instead of dividing by zero.
    run.firstAverage = counts[0] ? sums[0] / counts[0] : 0;
    run.lastAverage = counts[1] ? sums[1] / counts[1] : 0;
    if (Game::QuizLayer* quiz = currentQuiz(home)) quiz->close(false);
    // Half a second of frames, not accounted, lets the closed quiz leave before the caller opens
    // another.
    for (int i = 0; i < 30; ++i) frame(sink);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // At least 6 levels, so a complete run has a level for the last average. Text that isn't a
    // number reads as 0 and becomes 6.
    int levels = argc > 1 ? std::max(6, atoi(argv[1])) : 50;
    setLogToStderr(false);
    auto* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(bench::builtAssets().string() + "/");
    // The process id in the name keeps runs at the same time from sharing a writable directory.
    auto data =
        std::filesystem::temp_directory_path() / ("moxalo-quiz-bench-" + std::to_string(getpid()));
    files->setWritablePath(data.string());
    Device::setLanguageCode("en");

    Director* director = Director::getInstance();
    director->setWinSize(Size(1600, 800));
    Scene* scene = Game::HomeScene::createScene(false);
    director->runWithScene(scene);
    std::unique_ptr<SdlRenderer> software = SdlRenderer::createOffscreen(1600, 800);
    if (!software) {
        fprintf(stderr, "quiz_levels_bench: no offscreen renderer\n");
        return 1;
    }
    // The scene change and the first texture loads happen here, outside the measurements.
    for (int i = 0; i < 3; ++i) {
        director->mainLoop(kFrame);
        director->drawScene(*software);
    }
    // The home layer is a child of the scene, and the quizzes are added to that layer rather than
    // to the scene, so it has to be found by type.
    Node* home = nullptr;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<Game::HomeScene*>(child)) home = child;
    if (!home) {
        fprintf(stderr, "quiz_levels_bench: no home screen\n");
        return 1;
    }

    // Measured before any quiz is added. The quiz is then added under the same home layer, so the
    // later figure is for the quiz together with the home screen, not for the quiz alone.
    FrameCost homeFrame = bench::measureFrames(*software, 300);
    // A quiz at its third level, ten cards, waiting for an answer.
    Game::FindGameLayer::level = 1;
    home->addChild(Game::FindGameLayer::create(false, nullptr));
    for (int i = 0; i < 3; ++i) {
        director->mainLoop(kFrame);
        director->drawScene(*software);
    }
    FrameCost quizFrame = bench::measureFrames(*software, 300);
    if (Game::QuizLayer* quiz = currentQuiz(home)) quiz->close(true);

    // The extra 0.1 s is six frames past the quiz's own delay, which also covers the fraction lost
    // when the wait is cut to whole frames.
    Run find = playLevels(
        home, [] { return Game::FindGameLayer::create(true, nullptr); },
        Game::FindGameLayer::kEnableDelay + 0.1f, Game::FindGameLayer::kNextLevelDelay + 0.1f,
        levels);
    // Runs in the same process after the find quiz, so its memory and texture counts start from
    // what that run left. Compare growth along a row, not one row with the other.
    Run identify = playLevels(
        home, [] { return Game::IdentifyGameLayer::create(true, nullptr); },
        Game::IdentifyGameLayer::kEnableDelay + 0.1f,
        Game::IdentifyGameLayer::kNextLevelDelay + 0.1f, levels);

    printf("%d levels in a row over the home screen at 1600 x 800 (update and draw submission)\n",
           levels);
    printf("%-10s %14s %14s %14s %10s %12s %16s %16s\n", "", "RSS level 1", "RSS level 2",
           "RSS last", "textures", "worst frame", "mean, levels 1-5", "mean, last 5");
    // The textures column holds two counts, after level 1 and at the end; a rising second number
    // means textures are being kept from level to level.
    auto row = [&](const char* name, const Run& run) {
        printf(
            "%-10s %11ld kB %11ld kB %11ld kB %4zu, %3zu %9.0f us %13.1f us %13.1f us   (worst at "
            "level "
            "%d)%s\n",
            name, run.rssLevel1, run.rssLevel2, run.rssLast, run.texturesLevel1, run.texturesLast,
            run.worst, run.firstAverage, run.lastAverage, run.worstLevel,
            run.ok ? "" : "  FAILED: no quiz to answer");
    };
    row("find", find);
    row("identify", identify);
    printf("\nquiz frame (find, ten cards) against the home screen, microseconds per frame\n");
    printf("%-34s %10s %10s %8s\n", "", "quiz", "home", "ratio");
    auto cost = [](const char* name, double a, double b) {
        printf("%-34s %10.1f %10.1f %8.2f\n", name, a, b, a / b);
    };
    cost("update", quizFrame.update, homeFrame.update);
    cost("draw submission", quizFrame.submission, homeFrame.submission);
    cost("full frame, software + read-back", quizFrame.software, homeFrame.software);
    // The scene is torn down before its writable directory is deleted.
    director->reset();
    std::filesystem::remove_all(data);
    // The exit status reports whether both runs found a quiz to answer at every level; no time or
    // memory figure affects it.
    return find.ok && identify.ok ? 0 : 1;
}
