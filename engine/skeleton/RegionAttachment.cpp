/*
 * Works out a rectangle's four corners in bone space once, when it is built, and passes them
 * through a bone's transform whenever world vertices are wanted. Later calls read only the stored
 * corners, so the placement and the atlas region are not consulted again.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// Corner order bottom-left, top-left, top-right, bottom-right, as 0..1 image
// coordinates from the image's top-left.
const std::vector<float> kCornerUVs = {0, 1, 0, 0, 1, 0, 1, 1};
}  // namespace

RegionAttachment::RegionAttachment(std::string name, std::string path,
                                   const TextureAtlas::Region& region, Texture2D* texture,
                                   const Placement& placement, Color4F color)
    : TexturedAttachment(std::move(name), AttachmentType::Region, 8, std::move(path), region,
                         texture, kCornerUVs, {0, 1, 2, 2, 3, 0}, color),
      _placement(placement) {
    const Placement& p = placement;
    float left = -p.width / 2 * p.scaleX, bottom = -p.height / 2 * p.scaleY;
    float right = -left, top = -bottom;
    // Without an original size the rectangle keeps the full placement size.
    if (region.originalWidth > 0 && region.originalHeight > 0) {
        // The attachment's size stands for the untrimmed image; the kept part is
        // placed within it by the region's offset and scaled the same way.
        float unitX = p.width / float(region.originalWidth) * p.scaleX;
        float unitY = p.height / float(region.originalHeight) * p.scaleY;
        // With width 100, original width 50 and scale 1, a unit is 2. An offset of 5 and a kept
        // width of 40 then give left = -50 + 10 = -40 and right = -40 + 80 = 40.
        left += float(region.offsetX) * unitX;
        bottom += float(region.offsetY) * unitY;
        right = left + float(region.width) * unitX;
        top = bottom + float(region.height) * unitY;
    }
    float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    // The corner order must match kCornerUVs and the triangle indices.
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    // The position is added after the turn, so the rectangle turns about the centre of the
    // untrimmed image. At 90 degrees (1, 0) becomes (0, 1) before p.x and p.y are added.
    for (int i = 0; i < 8; i += 2) {
        float x = corners[i], y = corners[i + 1];
        _offsets[i] = cosine * x - sine * y + p.x;
        _offsets[i + 1] = sine * x + cosine * y + p.y;
    }
}

void RegionAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const Skeleton& skeleton = slot.getSkeleton();
    computeWorldVertices(skeleton.getX(), skeleton.getY(), slot.getBone(), out);
}

void RegionAttachment::computeWorldVertices(float skeletonX, float skeletonY, const Bone& bone,
                                            float* out) const {
    bone.transformVertices(_offsets, 8, skeletonX, skeletonY, out);
}

}  // namespace engine
