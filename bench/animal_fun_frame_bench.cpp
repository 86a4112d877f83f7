// A frame of each Animal Fun play screen (the animal's default loop on its
// background, with the close button) against a frame of the home screen, on the
// built asset tree: the update (schedules, actions, skeleton animation) and the
// draw submission through a renderer that only reads the vertices. Also the frame
// in which a reaction starts, which loads the animal's skeleton anew.
//   build/default/bench/animal_fun_frame_bench [frames]          all screens, a table
//   build/default/bench/animal_fun_frame_bench FRAMES SCREEN     one screen only
//     (SCREEN: home, monkey, elephant, kangaroo, parrot, rabbit, lion, giraffe), so
//     that whole runs can be timed against each other from outside
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "GameBench.h"
#include "SinkRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/animalfun/AnimalFunGameLayer.h"
#include "screens/animalfun/AnimalNode.h"
#include "screens/home/HomeScene.h"

using namespace engine;
using bench::Clock;
using bench::FrameCost;
using bench::kFrame;
using bench::microseconds;

namespace {
const char* kNames[] = {"monkey", "elephant", "kangaroo", "parrot", "rabbit", "lion", "giraffe"};

FrameCost measure(Scene* scene, int frames) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    bench::SinkRenderer sink;
    for (int i = 0; i < 60; ++i) {  // the scene change and the pop-in
        director->mainLoop(kFrame);
        director->drawScene(sink);
    }
    return bench::measureSubmission(frames);
}

double total(const FrameCost& cost) { return cost.update + cost.submission; }

Scene* playScene(int animal) {
    return Game::AnimalFunGameLayer::createScene(Game::AnimalFunAnimals(animal));
}

// The cost of starting a reaction: a new skeleton loaded and posed.
double reactionStart(int animal, int times) {
    Scene* scene = playScene(animal);
    Director::getInstance()->replaceScene(scene);
    Director::getInstance()->mainLoop(kFrame);
    auto* layer = static_cast<Game::AnimalFunGameLayer*>(scene->getChildren().front());
    Game::AnimalNode* node = layer->getAnimalNode();
    auto start = Clock::now();
    for (int i = 0; i < times; ++i) node->runDefaultAnimation();
    return microseconds(start) / times;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 600;
    const char* only = argc > 2 ? argv[2] : nullptr;
    bench::GameBench game("animalfun-bench");  // assets, scratch data, 1600 x 800

    if (only) {
        int found = -1;
        for (int i = 0; i < 7; ++i)
            if (strcmp(only, kNames[i]) == 0) found = i;
        if (found < 0 && strcmp(only, "home") != 0) {
            fprintf(stderr, "animal_fun_frame_bench: no screen named %s\n", only);
            return 2;
        }
        FrameCost cost =
            measure(found < 0 ? Game::HomeScene::createScene(false) : playScene(found), frames);
        printf("%s: update %.1f us, draw submission %.1f us per frame\n", only, cost.update,
               cost.submission);
    } else {
        FrameCost home = measure(Game::HomeScene::createScene(false), frames);
        printf(
            "Animal Fun play screens at 1600 x 800 against the home screen, %d frames, "
            "microseconds per frame\n",
            frames);
        printf("%-10s %10s %12s %10s %8s %16s\n", "", "update", "submission", "total", "ratio",
               "reaction start");
        printf("%-10s %10.1f %12.1f %10.1f %8.2f\n", "home", home.update, home.submission,
               total(home), 1.0);
        for (int i = 0; i < 7; ++i) {
            FrameCost play = measure(playScene(i), frames);
            printf("%-10s %10.1f %12.1f %10.1f %8.2f %16.1f\n", kNames[i], play.update,
                   play.submission, total(play), total(play) / total(home), reactionStart(i, 20));
        }
    }
    return 0;
}
