/*
 * Skins a mesh on the CPU: each vertex's bone-space positions go through the current bone
 * transforms and come out as one world-space x, y pair. The constructor only takes over the
 * arrays; computeWorldVertices does the rest in a single forward walk and changes nothing but the
 * caller's buffer.
 */
#include "engine/skeleton/WeightedMeshAttachment.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

WeightedMeshAttachment::WeightedMeshAttachment(
    std::string name, std::string path, const TextureAtlas::Region& region, Texture2D* texture,
    std::vector<int> bones, std::vector<float> weights, const std::vector<float>& regionUVs,
    std::vector<int> triangles, int hullLength, Color4F color)
    : TexturedAttachment(std::move(name), AttachmentType::WeightedMesh, int(regionUVs.size()),
                         std::move(path), region, texture, regionUVs, std::move(triangles), color),
      _bones(std::move(bones)),
      _weights(std::move(weights)),
      _hullLength(hullLength) {}

void WeightedMeshAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const Skeleton& skeleton = slot.getSkeleton();
    const std::vector<Bone>& bones = skeleton.getBones();
    const std::vector<float>& deform = slot.getDeform();
    // A deformation of any other size, empty included, is ignored and the stored positions are
    // used. Three (vertex, bone) entries mean 9 weight floats, so 6 deform floats are expected.
    bool deformed = deform.size() == size_t(getDeformLength());
    float originX = skeleton.getX(), originY = skeleton.getY();
    // These cursors run on across vertices and are never reset: a vertex with two bones moves b by
    // 3, w by 6 and f by 4.
    size_t b = 0, w = 0, f = 0;
    for (int i = 0, n = getWorldVerticesLength(); i < n; i += 2) {
        float wx = 0, wy = 0;
        int count = _bones[b++];
        for (int k = 0; k < count; ++k, w += 3, f += 2) {
            const Bone& bone = bones[size_t(_bones[b++])];
            float vx = deformed ? deform[f] : _weights[w];
            float vy = deformed ? deform[f + 1] : _weights[w + 1];
            float weight = _weights[w + 2];
            wx += (bone.getA() * vx + bone.getB() * vy + bone.getWorldX()) * weight;
            wy += (bone.getC() * vx + bone.getD() * vy + bone.getWorldY()) * weight;
        }
        // The skeleton's position is added once, after the weighted sum, so the weights do not
        // scale it.
        out[i] = wx + originX;
        out[i + 1] = wy + originY;
    }
}

}  // namespace engine
