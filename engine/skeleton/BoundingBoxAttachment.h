// An invisible polygon in its bone's space, for hit areas.
#pragma once

#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine {

class BoundingBoxAttachment : public Attachment {
public:
    // `vertices` holds x, y pairs in the bone's space.
    BoundingBoxAttachment(std::string name, std::vector<float> vertices);

    const std::vector<float>& getVertices() const { return _vertices; }
    void computeWorldVertices(const Slot& slot, float* out) const override;

private:
    std::vector<float> _vertices;
};

}  // namespace engine
