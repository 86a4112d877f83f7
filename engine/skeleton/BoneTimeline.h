// Rotation, translation or scale of one bone. Values are relative to the bone's
// setup pose: a rotate key adds degrees to the setup rotation (turning the short
// way between keys), a translate key adds to the setup position, and a scale key
// multiplies the setup scale.
#pragma once

#include "engine/skeleton/Timeline.h"

namespace engine {

class BoneTimeline : public Timeline {
public:
    enum class Property { Rotate, Translate, Scale };

    BoneTimeline(Property property, int boneIndex, int frameCount);

    Property getProperty() const { return _property; }
    int getBoneIndex() const { return _boneIndex; }
    // For Rotate only `x` (degrees) counts.
    void setFrame(int frame, float time, float x, float y, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time,
               std::vector<AnimationEvent>* events) const override;

private:
    Property _property;
    int _boneIndex;
    std::vector<float> _values;  // x, y per frame
};

}  // namespace engine
