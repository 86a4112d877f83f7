// Whether a named slot of a skeleton node covers a point: the axis-aligned
// rectangle around the vertices of the attachment the slot shows at this moment,
// as posed by the current animation frame. The rectangle is not the outline: a
// point over a transparent corner of a region, or in a notch of a mesh, still hits.
//
// The rectangles are in the skeleton node's own space. Vertices are computed into
// arrays on the stack, so a test allocates nothing (a mesh larger than
// kStackVertexFloats floats, which no game file has, uses one reused buffer).
//
// A slot that does not exist, shows nothing at the moment, or shows a bounding
// box is never hit; its rectangle is Rect::ZERO.
#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/skeleton/SlotTypeNames.h"

namespace engine {
class SkeletonNode;
}

namespace Game {

inline constexpr int kStackVertexFloats = 2048;

// For a slot showing a region, a mesh and a weighted mesh respectively; a slot
// showing another kind (or nothing) gives Rect::ZERO.
engine::Rect spRegionAttachment_getRect(const engine::spSlot* slot);
engine::Rect spMeshAttachment_getRect(const engine::spSlot* slot);
engine::Rect spSkinnedMeshAttachment_getRect(const engine::spSlot* slot);
// By the kind of the attachment the slot shows now.
engine::Rect spAttachment_getRect(const engine::spSlot* slot);
// The rectangle's origin taken from the node's space to world space; the size is
// passed through unchanged.
engine::Rect spAttachment_convertRectToWorldSpace(const engine::Rect& rect,
                                                  const engine::SkeletonNode* node);
// `point` is in world (window) coordinates. It is converted into the space of the
// node's parent: the game adds its skeleton nodes without position, scale or
// rotation, so that space is the skeleton's. Edges count as inside.
bool doesSlotContainPoint(engine::SkeletonNode* node, const std::string& slotName,
                          const engine::Vec2& point);

}  // namespace Game
