/*
 * Poses a polygon by its slot's bone alone, adding the skeleton's position so that the points land
 * in the node's space.
 */
#include "engine/skeleton/BoundingBoxAttachment.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

// The base is initialised first, so the size is read before the vector is moved from.
BoundingBoxAttachment::BoundingBoxAttachment(std::string name, std::vector<float> vertices)
    : Attachment(std::move(name), AttachmentType::BoundingBox, int(vertices.size())),
      _vertices(std::move(vertices)) {}

void BoundingBoxAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const Skeleton& skeleton = slot.getSkeleton();
    slot.getBone().transformVertices(_vertices.data(), _vertices.size(), skeleton.getX(),
                                     skeleton.getY(), out);
}

}  // namespace engine
