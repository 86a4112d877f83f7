/*
 * Makes frames from files or textures and gathers them into animations. A file the texture cache
 * cannot load gives null here, not an error image, so callers have to check the result.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return engine::create<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
    _texture = texture;
    _rect = rect;
    return true;
}

SpriteFrame::~SpriteFrame() = default;

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    return engine::create<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Null entries are skipped, so results of failed loads may be passed in; three entries with
    // one null leave two frames and a shorter duration.
    for (SpriteFrame* frame : frames)
        if (frame) _frames.emplace_back(frame);
    _delay = delayPerUnit;
    // Zero loops counts as one, which keeps getDuration() from becoming zero for that reason.
    _loops = loops == 0 ? 1 : loops;
    return true;
}

}  // namespace engine
