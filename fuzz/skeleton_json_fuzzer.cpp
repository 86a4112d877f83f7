// Feeds any bytes to the skeleton JSON reader against a fixed atlas (whose region
// names the seed skeletons use), then poses and draws whatever it accepts: every
// animation on its own track through the animation state, the bounds, and the
// node's triangles through a renderer that reads every vertex an index names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TextureAtlas.h"

namespace {

const char* kAtlas =
    "page.png\nsize: 64,64\nfilter: Linear,Linear\n"
    "a\n  xy: 0, 0\n  size: 16, 16\n"
    "b\n  rotate: true\n  xy: 16, 0\n  size: 8, 16\n"
    "c\n  xy: 32, 0\n  size: 10, 10\n  orig: 20, 20\n  offset: 5, 5\n";

class CheckingRenderer : public engine::Renderer {
public:
    engine::Size getTargetSize() const override { return {100, 100}; }
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture2D*, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        if (indexCount % 3 != 0) std::abort();
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) std::abort();
            sum += vertices[indices[i]].position.x;
        }
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    float sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<const engine::TextureAtlas> atlas = [] {
        engine::setLogToStderr(false);
        return std::shared_ptr<const engine::TextureAtlas>(
            engine::TextureAtlas::parse(kAtlas, "", false, nullptr));
    }();
    engine::SkeletonJson reader(atlas);
    auto skeletonData = reader.readSkeletonData(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!skeletonData) {
        if (reader.getError().empty()) std::abort();  // a failure must say why
        return 0;
    }

    engine::SkeletonNode* node = engine::SkeletonNode::createWithData(skeletonData);
    engine::AnimationState& state = *node->getState();
    int track = 0;
    for (const auto& animation : skeletonData->getAnimations()) {
        if (track == 8) break;
        state.setAnimation(track, *animation, track % 2 == 0);
        ++track;
    }
    state.setEventListener([](int, const engine::AnimationEvent&) {});
    CheckingRenderer renderer;
    for (float dt : {0.0f, 0.37f, 1.1f, 5.0f}) {
        node->update(dt);
        node->getSkeletonBounds();
        node->draw(renderer, engine::AffineTransform::IDENTITY, engine::DrawState());
    }
    for (const auto& skin : skeletonData->getSkins()) node->setSkin(skin->getName());
    node->getSkeleton()->setToSetupPose();
    node->update(0.5f);
    node->draw(renderer, engine::AffineTransform::IDENTITY, engine::DrawState());
    engine::AutoreleasePool::current().drain();  // deletes the node
    return 0;
}
