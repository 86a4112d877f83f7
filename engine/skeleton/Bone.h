// One bone of a posed skeleton: its local pose (set by the setup pose and by
// animations) and its world transform, computed by updateWorldTransform() from
// the parent's. "World" means the skeleton's own space, with the origin at the
// skeleton's position: a world point is (a*x + b*y + worldX, c*x + d*y + worldY)
// for a point (x, y) in the bone's space.
#pragma once

#include <cstddef>

#include "engine/math/Geometry.h"
#include "engine/skeleton/BoneData.h"

namespace engine {

class Bone {
public:
    // `data` and `parent` outlive the bone (both belong to the same skeleton).
    Bone(const BoneData& data, Bone* parent);

    const BoneData& getData() const { return *_data; }
    Bone* getParent() const { return _parent; }

    float getX() const { return _x; }
    float getY() const { return _y; }
    float getRotation() const { return _rotation; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setX(float x) { _x = x; }
    void setY(float y) { _y = y; }
    void setRotation(float degrees) { _rotation = degrees; }
    void setScaleX(float scaleX) { _scaleX = scaleX; }
    void setScaleY(float scaleY) { _scaleY = scaleY; }
    void setToSetupPose();

    // Needs the parent's world transform to be current (bones are kept parents first).
    void updateWorldTransform();
    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    float getD() const { return _d; }
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    // Degrees of the bone's x axis in world space, and the world length of its axes.
    float getWorldRotation() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(Vec2 local) const;
    // Transforms `length` floats (x, y pairs in the bone's space) into world space
    // moved by (offsetX, offsetY), writing them to `out`.
    void transformVertices(const float* local, size_t length, float offsetX, float offsetY,
                           float* out) const;
    Vec2 worldToLocal(Vec2 world) const;

private:
    const BoneData* _data;
    Bone* _parent;
    float _x = 0, _y = 0, _rotation = 0, _scaleX = 1, _scaleY = 1;
    float _a = 1, _b = 0, _c = 0, _d = 1, _worldX = 0, _worldY = 0;
};

}  // namespace engine
