/*
 * Blends the colours of two neighbouring keys, channel by channel, and overwrites the slot's
 * colour with the result; the setup colour plays no part in it.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

ColorTimeline::ColorTimeline(int slotIndex, int frameCount)
    : Timeline(frameCount), _slotIndex(slotIndex), _colors(size_t(frameCount)) {}

void ColorTimeline::setFrame(int frame, float time, const Color4F& color, const Curve& curve) {
    setFrameTime(frame, time, curve);
    _colors[size_t(frame)] = color;
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time,
                          std::vector<AnimationEvent>*) const {
    int frame = frameAt(time);
    if (frame < 0) return;
    Color4F color = _colors[size_t(frame)];
    if (frame + 1 < getFrameCount()) {
        float p = percentAfter(frame, time);
        const Color4F& next = _colors[size_t(frame) + 1];
        // All four channels share one fraction: red going from 0.2 to 0.6 with p at 0.25 gives
        // 0.3.
        color = {color.r + (next.r - color.r) * p, color.g + (next.g - color.g) * p,
                 color.b + (next.b - color.b) * p, color.a + (next.a - color.a) * p};
    }
    skeleton.getSlots()[size_t(_slotIndex)].getColor() = color;
}

}  // namespace engine
