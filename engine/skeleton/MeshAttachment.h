// A textured triangle mesh whose vertices all follow one bone. A deform timeline
// may replace the vertices per skeleton: the slot then holds a deformation of the
// same length, which is used in place of the mesh's own vertices.
#pragma once

#include "engine/skeleton/TexturedAttachment.h"

namespace engine {

class MeshAttachment : public TexturedAttachment {
public:
    // `vertices` holds x, y pairs in the bone's space, as many as `regionUVs`.
    MeshAttachment(std::string name, std::string path, const TextureAtlas::Region& region,
                   Texture2D* texture, std::vector<float> vertices,
                   const std::vector<float>& regionUVs, std::vector<int> triangles, int hullLength,
                   Color4F color);

    // The setup vertices; their count (in floats) is the world vertices length.
    const std::vector<float>& getVertices() const { return _vertices; }
    int getHullLength() const { return _hullLength; }
    void computeWorldVertices(const Slot& slot, float* out) const override;

private:
    std::vector<float> _vertices;
    int _hullLength;
};

}  // namespace engine
