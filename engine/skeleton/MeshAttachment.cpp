/*
 * Holds a mesh's vertices in bone space and turns them, or the slot's deformation of them, into
 * world vertices through the slot's bone.
 */
#include "engine/skeleton/MeshAttachment.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

// The base is initialised before the members, so vertices.size() is read before the move empties
// the vector.
MeshAttachment::MeshAttachment(std::string name, std::string path,
                               const TextureAtlas::Region& region, Texture2D* texture,
                               std::vector<float> vertices, const std::vector<float>& regionUVs,
                               std::vector<int> triangles, int hullLength, Color4F color)
    : TexturedAttachment(std::move(name), AttachmentType::Mesh, int(vertices.size()),
                         std::move(path), region, texture, regionUVs, std::move(triangles), color),
      _vertices(std::move(vertices)),
      _hullLength(hullLength) {}

void MeshAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const std::vector<float>& deform = slot.getDeform();
    // A deformation of any other length, an empty one included, is ignored.
    const std::vector<float>& vertices = deform.size() == _vertices.size() ? deform : _vertices;
    const Skeleton& skeleton = slot.getSkeleton();
    slot.getBone().transformVertices(vertices.data(), vertices.size(), skeleton.getX(),
                                     skeleton.getY(), out);
}

}  // namespace engine
