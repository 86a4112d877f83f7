// What a slot shows: a textured region, a mesh, a weighted mesh, or an invisible
// bounding polygon. Attachments belong to a skin of the skeleton data and never
// change after loading; what varies per skeleton (deformation, colour) lives in
// the slot.
#pragma once

#include <string>

namespace engine {

class Slot;

// The numbers are the kind codes callers branch on.
enum class AttachmentType { Region = 0, BoundingBox = 1, Mesh = 2, WeightedMesh = 3 };

class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return _name; }
    AttachmentType getType() const { return _type; }
    // Floats written by computeWorldVertices (two per vertex).
    int getWorldVerticesLength() const { return _worldVerticesLength; }
    // Writes x0, y0, x1, y1, ... in the skeleton node's space: posed by the slot's
    // bone (or bones) and moved by the skeleton's position. `out` holds at least
    // getWorldVerticesLength() floats.
    virtual void computeWorldVertices(const Slot& slot, float* out) const = 0;

protected:
    Attachment(std::string name, AttachmentType type, int worldVerticesLength)
        : _name(std::move(name)), _type(type), _worldVerticesLength(worldVerticesLength) {}

private:
    std::string _name;
    AttachmentType _type;
    int _worldVerticesLength;
};

}  // namespace engine
