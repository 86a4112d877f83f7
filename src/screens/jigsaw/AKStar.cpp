/*
 * Builds a star sprite that shows the whole of one image; init returns false when the file does
 * not exist or no texture can be made from it.
 */
#include "screens/jigsaw/AKStar.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace Game {

AKStar* AKStar::create(const std::string& file) { return engine::create<AKStar>(file); }

bool AKStar::init(const std::string& file) {
    if (!engine::FileUtils::getInstance()->isFileExist(file)) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return Sprite::init(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
}

}  // namespace Game
