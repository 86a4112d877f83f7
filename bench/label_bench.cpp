// Labels and nine-slice sprites:
//   1. the cost of one label rebuild (shaping, fallback, drawing the glyphs) for a
//      line of several scripts and for a wrapped, outlined paragraph;
//   2. one unbroken word of 2,000 and of 32,000 letters cut into lines (the cost
//      grows with the word's length, not its square);
//   3. a frame of 300 labels and 300 nine-slice panels against a frame of the
//      same textures drawn as 600 plain sprites, through the offscreen SDL renderer
//      (what a headless screenshot pays) and through a renderer that only takes
//      the vertices (what the scene graph itself costs).
//   build/default/bench/label_bench [frames]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SinkRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/TextRasterizer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Counts pairs: each scene gets 300 panels and 300 texts, 600 nodes in all, laid out as 20 rows of
// 15.
constexpr int kItems = 300;

using bench::SinkRenderer;

double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// Two texts per case; each rebuild switches to the other so none is skipped.
struct RebuildCase {
    const char* name;
    std::string a, b;
    float width;
    // Zero leaves the outline off: rebuildCost then skips enableOutline.
    int outline;
};

// Gives the mean microseconds of one text change over `rounds`, which must be above zero as it is
// the divisor. The label has no parent here, so the retain and release pair is what holds it
// through the loop.
double rebuildCost(const RebuildCase& c, int rounds) {
    Label* label = Label::createWithSystemFont(c.a, "arial.ttf", 32, Size(c.width, 0));
    label->retain();
    if (c.outline) label->enableOutline(Color4B::BLACK, c.outline);
    label->getContentSize();  // fonts opened, caches warm
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // The label starts with `a`, so round 0 must set `b`; 200 rounds set each text 100 times.
        label->setString(i % 2 ? c.a : c.b);
        // The size is read inside the timed loop so that layout put off by setString is counted
        // too.
        benchmark::DoNotOptimize(label->getContentSize());
    }
    double each = microseconds(start) / rounds;
    label->release();
    return each;
}

// Runs `scene` afresh on the director and gives the mean time of a mainLoop call with `renderer`
// attached. The caller must hold its own reference to the scene, because the same scene is passed
// again for the next renderer after a reset.
double frameCost(Scene* scene, Renderer& renderer, int frames) {
    Director* director = Director::getInstance();
    director->reset();
    director->setWinSize(Size(1600, 800));
    director->runWithScene(scene);
    director->setRenderer(&renderer);
    director->mainLoop(kFrame);
    director->mainLoop(kFrame);  // textures uploaded
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
    double each = microseconds(start) / frames;
    // The renderer belongs to the caller, so the director must not keep a pointer to it past this
    // call.
    director->setRenderer(nullptr);
    return each;
}

const char* kTexts[] = {"Tap on an animal",   "Нажми на животное", "किसी जानवर पर टैप करें",
                        "動物をタップしてね", "แตะที่สัตว์",           "동물을 탭하세요"};

}  // namespace

int main(int argc, char** argv) {
    // An argument that is not a number reads as 0 and becomes 10, so the division in frameCost
    // never meets zero.
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 120;
    Director::getInstance()->runWithScene(Scene::create());
    Director::getInstance()->mainLoop(kFrame);

    const std::string paragraph =
        "Tap a house and see what is inside. Hold the settings button for three seconds.";
    const std::vector<RebuildCase> cases = {
        {"short latin line", "Birds", "Insects", 0, 0},
        {"arabic line", "ناويح ىلع رقنا", "ةقيدح ىلإ", 0, 0},
        {"hindi line", "किसी जानवर पर टैप करें", "जानवर", 0, 0},
        {"japanese line", "どうぶつをタップしてね", "動物", 0, 0},
        {"wrapped outlined paragraph", paragraph, paragraph + " Again.", 260, 2},
    };
    printf("label rebuild, microseconds each:\n");
    for (const RebuildCase& c : cases) printf("  %-28s %9.1f\n", c.name, rebuildCost(c, 200));

    printf("one unbroken word cut into lines of 300 pixels, milliseconds:\n");
    // The second word is 16 times the first: linear cost shows as about 16 times the time,
    // quadratic cost as about 256 times.
    for (size_t letters : {size_t(2000), size_t(32000)}) {
        TextStyle style;
        style.fontName = "arial.ttf";
        style.fontSize = 32;
        style.width = 300;
        auto start = Clock::now();
        TextImage image = TextRasterizer::render(std::string(letters, 'o'), style);
        printf("  %6zu letters, %4zu lines %9.1f\n", letters, image.lines.size(),
               microseconds(start) / 1000);
    }

    // Four bytes a pixel: 30 x 30 x 4 = 3,600 bytes, all 200.
    Texture2D* panelTexture =
        Texture2D::createWithPixels(30, 30, std::vector<uint8_t>(size_t(30) * 30 * 4, 200));
    panelTexture->retain();

    Scene* services = Scene::create();
    services->retain();
    // Borrowed pointers, indexed like the grid; the labels in `services` must outlive their use
    // below.
    std::vector<Texture2D*> labelTextures;
    for (int i = 0; i < kItems; ++i) {
        auto* panel = Scale9Sprite::createWithTexture(panelTexture);
        panel->setContentSize(Size(220, 60));
        // The last item, 299, falls in row 19, column 14, at (1530, 752), inside the 1600 x 800
        // window. Steps of 105 and 38 are smaller than a 220 x 60 panel, so neighbours overlap.
        int row = i / 15, column = i % 15;
        panel->setPosition(float(column) * 105 + 60, float(row) * 38 + 30);
        services->addChild(panel);
        Label* label = Label::createWithSystemFont(kTexts[i % 6], "arial.ttf", 24);
        label->enableOutline(Color4B::BLACK, 1);
        label->setPosition(panel->getPosition());
        services->addChild(label);
        // Taken after the outline is set, so the plain scene shows the outlined text.
        labelTextures.push_back(label->getTexture());
    }
    Scene* plain = Scene::create();
    plain->retain();
    for (int i = 0; i < kItems; ++i) {
        auto* panel = Sprite::createWithTexture(panelTexture);
        // Stretches the whole 30 x 30 texture to 220 x 60, the area the nine-slice panel covers.
        panel->setScale(220.0f / 30, 60.0f / 30);
        int row = i / 15, column = i % 15;
        panel->setPosition(float(column) * 105 + 60, float(row) * 38 + 30);
        plain->addChild(panel);
        auto* text = Sprite::createWithTexture(labelTextures[i]);
        text->setPosition(panel->getPosition());
        plain->addChild(text);
    }

    auto offscreen = SdlRenderer::createOffscreen(1600, 800);
    SinkRenderer sink;
    printf("frame of %d labels + %d nine-slice panels vs %d plain sprites, microseconds:\n", kItems,
           kItems, 2 * kItems);
    for (auto [name, renderer] :
         {std::pair<const char*, Renderer*>{"offscreen SDL", offscreen.get()},
          std::pair<const char*, Renderer*>{"vertices only", &sink}}) {
        // Without an offscreen renderer, only the vertices row is printed.
        if (!renderer) continue;
        double ours = frameCost(services, *renderer, frames);
        double sprites = frameCost(plain, *renderer, frames);
        printf("  %-14s labels+nine-slice %9.1f   plain sprites %9.1f   ratio %.2f\n", name, ours,
               sprites, ours / sprites);
    }
    // The director lets go of the running scene before the references held here are dropped.
    Director::getInstance()->reset();
    services->release();
    plain->release();
    panelTexture->release();
    return 0;
}
