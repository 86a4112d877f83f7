/*
 * Blends two neighbouring keys and writes the result into a bone's local pose. The value is
 * combined with the setup pose, not with the bone's current pose, so applying the same time twice
 * gives the same result. World transforms are not updated here.
 */
#include "engine/skeleton/BoneTimeline.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// The difference b - a of two angles in degrees, brought into [-180, 180).
float angleBetween(float a, float b) {
    float d = std::fmod(b - a + 180.0f, 360.0f);
    // fmod keeps the sign of its input, so negative results are shifted up: from 350 to 10 gives
    // -160, then 200, and finally a turn of 20. A half turn comes out as -180.
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

BoneTimeline::BoneTimeline(Property property, int boneIndex, int frameCount)
    : Timeline(frameCount),
      _property(property),
      _boneIndex(boneIndex),
      _values(size_t(frameCount) * 2) {}

void BoneTimeline::setFrame(int frame, float time, float x, float y, const Curve& curve) {
    setFrameTime(frame, time, curve);
    _values[size_t(frame) * 2] = x;
    _values[size_t(frame) * 2 + 1] = y;
}

void BoneTimeline::apply(Skeleton& skeleton, float, float time,
                         std::vector<AnimationEvent>*) const {
    int frame = frameAt(time);
    if (frame < 0) return;
    size_t i = size_t(frame) * 2;
    float x = _values[i], y = _values[i + 1];
    // The last key has nothing to blend towards, so its value holds.
    if (frame + 1 < getFrameCount()) {
        float percent = percentAfter(frame, time);
        if (_property == Property::Rotate) {
            x += angleBetween(x, _values[i + 2]) * percent;
        } else {
            x += (_values[i + 2] - x) * percent;
            y += (_values[i + 3] - y) * percent;
        }
    }
    Bone& bone = skeleton.getBones()[size_t(_boneIndex)];
    const BoneData& setup = bone.getData();
    switch (_property) {
        case Property::Rotate:
            bone.setRotation(setup.rotation + x);
            break;
        case Property::Translate:
            bone.setX(setup.x + x);
            bone.setY(setup.y + y);
            break;
        case Property::Scale:
            bone.setScaleX(setup.scaleX * x);
            bone.setScaleY(setup.scaleY * y);
            break;
    }
}

}  // namespace engine
