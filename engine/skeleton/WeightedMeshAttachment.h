// A textured triangle mesh whose every vertex is pulled by one or more bones: the
// vertex is the weighted sum, over its bones, of the bone's world transform applied
// to the vertex's position in that bone's space.
//
// Storage: `bones` holds, per vertex, the bone count followed by that many bone
// indices; `weights` holds x, y, weight for each of those bones in the same
// order. A deformation for this mesh holds an x, y pair per (vertex, bone) entry
// and replaces the bone-space positions.
#pragma once

#include "engine/skeleton/TexturedAttachment.h"

namespace engine {

class WeightedMeshAttachment : public TexturedAttachment {
public:
    WeightedMeshAttachment(std::string name, std::string path, const TextureAtlas::Region& region,
                           Texture2D* texture, std::vector<int> bones, std::vector<float> weights,
                           const std::vector<float>& regionUVs, std::vector<int> triangles,
                           int hullLength, Color4F color);

    const std::vector<int>& getBones() const { return _bones; }
    const std::vector<float>& getWeights() const { return _weights; }
    // Floats in a deformation of this mesh: two per (vertex, bone) entry.
    int getDeformLength() const { return int(_weights.size() / 3 * 2); }
    int getHullLength() const { return _hullLength; }
    void computeWorldVertices(const Slot& slot, float* out) const override;

private:
    std::vector<int> _bones;
    std::vector<float> _weights;
    int _hullLength;
};

}  // namespace engine
