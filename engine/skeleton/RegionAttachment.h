// A rectangle of an atlas region placed in its bone's space: centred on (x, y),
// turned by `rotation` degrees and scaled. Its four vertices run bottom-left,
// top-left, top-right, bottom-right; when the atlas trimmed blank borders off the
// image, the rectangle covers only the part that was kept.
#pragma once

#include "engine/skeleton/TexturedAttachment.h"

namespace engine {

class Bone;

class RegionAttachment : public TexturedAttachment {
public:
    struct Placement {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    };

    RegionAttachment(std::string name, std::string path, const TextureAtlas::Region& region,
                     Texture2D* texture, const Placement& placement, Color4F color);

    const Placement& getPlacement() const { return _placement; }
    // The four corners in the bone's space, x0, y0, ... in vertex order.
    const float* getOffsets() const { return _offsets; }

    void computeWorldVertices(const Slot& slot, float* out) const override;
    // The same with an explicit bone and skeleton position; `out` holds 8 floats.
    void computeWorldVertices(float skeletonX, float skeletonY, const Bone& bone, float* out) const;

private:
    Placement _placement;
    float _offsets[8];
};

}  // namespace engine
