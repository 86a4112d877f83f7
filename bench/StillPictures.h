// A screen's pictures as plain, still sprites: one sprite over the bounds of each
// textured draw of a frame (its texture, covered pixels and draw count, without
// the screen's nodes, actions and skeletons), the frame benchmarks' still baseline.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {

using engine::Color4B, engine::Rect, engine::RefPtr, engine::Renderer, engine::Size, engine::Sprite,
    engine::Texture2D, engine::Vec2, engine::Vertex;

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

inline engine::Scene* plainSprites(const std::vector<QuadCollector::Quad>& quads) {
    engine::Scene* scene = engine::Scene::create();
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

}  // namespace bench
