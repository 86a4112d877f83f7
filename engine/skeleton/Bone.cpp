/*
 * Turns a bone's local pose into a 2x2 matrix plus an origin, and maps points through it both
 * ways. The setters and setToSetupPose change only the local pose, so conversions keep using the
 * old matrix until updateWorldTransform runs, parents before children.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

Bone::Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
    _x = _data->x;
    _y = _data->y;
    _rotation = _data->rotation;
    _scaleX = _data->scaleX;
    _scaleY = _data->scaleY;
}

void Bone::updateWorldTransform() {
    float radians = _rotation * kDegToRad;
    float cosine = std::cos(radians), sine = std::sin(radians);
    // Scale is applied before rotation: with 90 degrees and scaleX 2, la is about 0 and lc is 2,
    // so the x axis points up at double length.
    float la = cosine * _scaleX, lb = -sine * _scaleY;
    float lc = sine * _scaleX, ld = cosine * _scaleY;
    if (!_parent) {
        _a = la;
        _b = lb;
        _c = lc;
        _d = ld;
        _worldX = _x;
        _worldY = _y;
        return;
    }
    const Bone& p = *_parent;
    _worldX = p._a * _x + p._b * _y + p._worldX;
    _worldY = p._c * _x + p._d * _y + p._worldY;
    _a = p._a * la + p._b * lc;
    _b = p._a * lb + p._b * ld;
    _c = p._c * la + p._d * lc;
    _d = p._c * lb + p._d * ld;
}

float Bone::getWorldRotation() const { return std::atan2(_c, _a) / kDegToRad; }
float Bone::getWorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }
float Bone::getWorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

Vec2 Bone::localToWorld(Vec2 local) const {
    return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
}

void Bone::transformVertices(const float* local, size_t length, float offsetX, float offsetY,
                             float* out) const {
    float x = _worldX + offsetX, y = _worldY + offsetY;
    // Both coordinates are read before either is written, so out may be the same array as local. A
    // trailing odd float is skipped.
    for (size_t i = 0; i + 1 < length; i += 2) {
        float vx = local[i], vy = local[i + 1];
        out[i] = _a * vx + _b * vy + x;
        out[i + 1] = _c * vx + _d * vy + y;
    }
}

Vec2 Bone::worldToLocal(Vec2 world) const {
    float det = _a * _d - _b * _c;
    // A zero scale flattens the matrix and leaves no inverse, so the zero vector is returned
    // instead of dividing by 0.
    if (det == 0) return Vec2::ZERO;
    float x = world.x - _worldX, y = world.y - _worldY;
    return {(_d * x - _b * y) / det, (_a * y - _c * x) / det};
}

}  // namespace engine
