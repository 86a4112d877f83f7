// The colour (with alpha) of one slot.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

// Keys hold absolute colours, not offsets from the setup pose. The constructor fixes the number of
// keys, and setFrame fills them by index.
class ColorTimeline : public Timeline {
public:
    ColorTimeline(int slotIndex, int frameCount);

    int getSlotIndex() const { return _slotIndex; }
    void setFrame(int frame, float time, const Color4F& color, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    int _slotIndex;
    std::vector<Color4F> _colors;
};

}  // namespace engine
