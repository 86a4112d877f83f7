// The names the game's hit testing spells the skeleton runtime's slot and
// attachment types by. They are the runtime's own types under other names, so the
// game code reads as it was written while the runtime keeps one set of classes.
#pragma once

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/WeightedMeshAttachment.h"

namespace engine {

using spSlot = Slot;
using spAttachment = Attachment;
using spRegionAttachment = RegionAttachment;
using spMeshAttachment = MeshAttachment;
using spSkinnedMeshAttachment = WeightedMeshAttachment;

}  // namespace engine
