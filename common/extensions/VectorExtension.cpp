// Mixed-dimension vector helpers.
#include "common/extensions/VectorExtension.h"

namespace VectorExtension {

using Engine::Vector2;
using Engine::Vector3;

namespace {

float ClampComponent(float value, float a, float b) {
    if (value < a) return a;
    if (value > b) return b;
    return value;
}

} // namespace

Vector2 ToVector2(const Vector3& vec3) { return {vec3.x, vec3.y}; }
Vector3 ToVector3(const Vector2& vec2) { return {vec2.x, vec2.y, 0.0f}; }

Vector3 Add(const Vector3& thisVector, const Vector2& vec2) {
    return {thisVector.x + vec2.x, thisVector.y + vec2.y, thisVector.z};
}

Vector2 Add(const Vector2& thisVector, const Vector3& vec3) {
    return {thisVector.x + vec3.x, thisVector.y + vec3.y};
}

Vector3 Sub(const Vector3& thisVector, const Vector2& vec2) {
    return {thisVector.x - vec2.x, thisVector.y - vec2.y, thisVector.z};
}

Vector2 Sub(const Vector2& thisVector, const Vector3& vec3) {
    return {thisVector.x - vec3.x, thisVector.y - vec3.y};
}

bool Same(const Vector3& thisVector, const Vector2& vec2, float precision) {
    return Vector2::Distance(ToVector2(thisVector), vec2) < precision;
}

Vector2 Clamp(const Vector2& v, float a, float b) { return {ClampComponent(v.x, a, b), ClampComponent(v.y, a, b)}; }

Vector3 Clamp(const Vector3& v, float a, float b) {
    return {ClampComponent(v.x, a, b), ClampComponent(v.y, a, b), ClampComponent(v.z, a, b)};
}

} // namespace VectorExtension
