/*
 * Turns the attachment a slot shows now into a rectangle and tests points against it. A hit test
 * finds the slot by name, rejects kinds without a usable rectangle, brings the point into the
 * skeleton's space and asks the dispatcher for the rectangle. The dispatcher picks a function by
 * attachment kind; each has the vertices computed for the current pose and reduces them to their
 * extremes.
 */
#include "screens/animalfun/SkeletonHitTesting.h"

#include <array>
#include <limits>
#include <vector>

#include "engine/skeleton/SkeletonNode.h"

namespace Game {

namespace {

// Here length counts floats, not vertices, stored as x, y pairs. The extremes start reversed, so
// the first vertex replaces all four; the corners (0,0), (4,0), (4,3), (0,3) have length 8 and
// give origin (0,0), size 4 by 3. At least one pair is needed, which the callers ensure.
engine::Rect boundsOf(const float* vertices, int length) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (int i = 0; i + 1 < length; i += 2) {
        float x = vertices[i], y = vertices[i + 1];
        if (minX > x) minX = x;
        if (minY > y) minY = y;
        if (maxX < x) maxX = x;
        if (maxY < y) maxY = y;
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// A non-null result is certain to be of the asked kind, which is what makes the region cast
// further down valid.
const engine::spAttachment* shown(const engine::spSlot* slot, engine::AttachmentType kind) {
    if (!slot) return nullptr;
    const engine::spAttachment* attachment = slot->getAttachment();
    return attachment && attachment->getType() == kind ? attachment : nullptr;
}

// The meshes of the game's files have at most a few hundred vertices; anything
// larger goes through one buffer that only ever grows, so it is allocated once.
engine::Rect meshBounds(const engine::spSlot* slot, engine::AttachmentType kind) {
    const engine::spAttachment* attachment = shown(slot, kind);
    if (!attachment) return engine::Rect::ZERO;
    int length = attachment->getWorldVerticesLength();
    if (length < 2) return engine::Rect::ZERO;
    // 2048 floats hold 1024 vertices. The array starts uninitialised, and only the first length
    // floats are read back.
    if (length <= kStackVertexFloats) {
        std::array<float, kStackVertexFloats> vertices;
        attachment->computeWorldVertices(*slot, vertices.data());
        return boundsOf(vertices.data(), length);
    }
    // Shared by all large meshes, so it may hold old values beyond length; passing length keeps
    // them out of the bounds.
    static std::vector<float> large;
    if (large.size() < size_t(length)) large.resize(size_t(length));
    attachment->computeWorldVertices(*slot, large.data());
    return boundsOf(large.data(), length);
}

}  // namespace

engine::Rect spRegionAttachment_getRect(const engine::spSlot* slot) {
    const engine::spAttachment* attachment = shown(slot, engine::AttachmentType::Region);
    if (!attachment) return engine::Rect::ZERO;
    // Four corners, two floats each.
    float vertices[8];
    static_cast<const engine::spRegionAttachment*>(attachment)
        ->computeWorldVertices(*slot, vertices);
    return boundsOf(vertices, 8);
}

engine::Rect spMeshAttachment_getRect(const engine::spSlot* slot) {
    return meshBounds(slot, engine::AttachmentType::Mesh);
}

engine::Rect spSkinnedMeshAttachment_getRect(const engine::spSlot* slot) {
    return meshBounds(slot, engine::AttachmentType::WeightedMesh);
}

engine::Rect spAttachment_getRect(const engine::spSlot* slot) {
    if (!slot || !slot->getAttachment()) return engine::Rect::ZERO;
    switch (slot->getAttachment()->getType()) {
        case engine::AttachmentType::Region:
            return spRegionAttachment_getRect(slot);
        case engine::AttachmentType::Mesh:
            return spMeshAttachment_getRect(slot);
        case engine::AttachmentType::WeightedMesh:
            return spSkinnedMeshAttachment_getRect(slot);
        default:
            return engine::Rect::ZERO;
    }
}

engine::Rect spAttachment_convertRectToWorldSpace(const engine::Rect& rect,
                                                  const engine::SkeletonNode* node) {
    return engine::Rect(node->convertToWorldSpace(rect.origin), rect.size);
}

bool doesSlotContainPoint(engine::SkeletonNode* node, const std::string& slotName,
                          const engine::Vec2& point) {
    if (!node || !node->isLoaded()) return false;
    const engine::spSlot* slot = node->findSlot(slotName);
    if (!slot || !slot->getAttachment()) return false;
    // Other kinds must be refused here: their rectangle is Rect::ZERO, and since edges count as
    // inside, it would still contain the point (0,0).
    switch (slot->getAttachment()->getType()) {
        case engine::AttachmentType::Region:
        case engine::AttachmentType::Mesh:
        case engine::AttachmentType::WeightedMesh:
            break;
        default:
            return false;  // a bounding box is not a body part
    }
    engine::Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
    return spAttachment_getRect(slot).containsPoint(local);
}

}  // namespace Game
