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

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GameBench.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "screens/home/HomeScene.h"

using namespace engine;
using bench::FrameCost;

namespace {

// Keeps, for each textured draw, its texture and the bounds of its positions and
// texture coordinates.
class QuadCollector : public Renderer {
public:
    struct Quad {
        RefPtr<Texture2D> texture;
        Rect box, uv;
    };
    Size getTargetSize() const override { return Size(1600, 800); }
    void beginFrame(Color4B) override { quads.clear(); }
    void endFrame() override {}
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const int*,
                       int) override {
        if (!texture || count <= 0) return;
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        float u0 = vertices[0].texCoord.x, u1 = u0, v0 = vertices[0].texCoord.y, v1 = v0;
        for (int i = 1; i < count; ++i) {
            const Vertex& v = vertices[i];
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            u0 = std::min(u0, v.texCoord.x), u1 = std::max(u1, v.texCoord.x);
            v0 = std::min(v0, v.texCoord.y), v1 = std::max(v1, v.texCoord.y);
        }
        quads.push_back({texture, Rect(x0, y0, x1 - x0, y1 - y0), Rect(u0, v0, u1 - u0, v1 - v0)});
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    std::vector<Quad> quads;
};

Scene* plainSprites(const std::vector<QuadCollector::Quad>& quads) {
    Scene* scene = Scene::create();
    for (const QuadCollector::Quad& q : quads) {
        float w = float(q.texture->getPixelsWide()), h = float(q.texture->getPixelsHigh());
        Rect rect(q.uv.origin.x * w, q.uv.origin.y * h, std::max(1.0f, q.uv.size.width * w),
                  std::max(1.0f, q.uv.size.height * h));
        Sprite* sprite = Sprite::createWithTexture(q.texture.get(), rect);
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(q.box.origin);
        sprite->setScaleX(q.box.size.width / rect.size.width);
        sprite->setScaleY(q.box.size.height / rect.size.height);
        scene->addChild(sprite);
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    bench::GameBench game("home-bench");
    if (!game.software) return 1;
    SdlRenderer* software = game.software.get();

    // Three frames: the scene change, then textures loaded and uploaded.
    FrameCost home =
        bench::measureFrames(Game::HomeScene::createScene(false), *software, 3, frames);
    QuadCollector collector;
    Director::getInstance()->drawScene(collector);
    std::vector<QuadCollector::Quad> quads = collector.quads;
    FrameCost plain = bench::measureFrames(plainSprites(quads), *software, 3, frames);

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
