/*
 * Makes a sprite that shows the whole of one image file at the texture's content size; init fails
 * when the texture cache cannot supply the image.
 */
#include "screens/jigsaw/JigsawPiece.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

JigsawPiece* JigsawPiece::create(const std::string& file) {
    return engine::create<JigsawPiece>(file);
}

bool JigsawPiece::init(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    engine::Size size = texture->getContentSize();
    return Sprite::init(texture, engine::Rect(0, 0, size.width, size.height));
}
