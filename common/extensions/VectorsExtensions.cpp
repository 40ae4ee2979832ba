// Translations, component replacement and tolerant comparison of vectors.
#include "common/extensions/VectorsExtensions.h"

#include <cmath>

namespace VectorsExtensions {

using Engine::Vector2;
using Engine::Vector3;

Vector3 Translate(const Vector3& vector, float dx, float dy, float dz) {
    return {vector.x + dx, vector.y + dy, vector.z + dz};
}

Vector3 Translate(const Vector3& vector, const Vector3& delta) {
    return {vector.x + delta.x, vector.y + delta.y, vector.z + delta.z};
}

Vector3 Translate(const Vector3& vector, const Vector2& delta) {
    return {vector.x + delta.x, vector.y + delta.y, vector.z};
}

Vector2 Translate(const Vector2& vector, float dx, float dy) { return {vector.x + dx, vector.y + dy}; }

Vector2 Translate(const Vector2& vector, const Vector2& delta) {
    return {vector.x + delta.x, vector.y + delta.y};
}

Vector3 Translate(const Vector2& vector, float dx, float dy, float dz) {
    return {vector.x + dx, vector.y + dy, dz};
}

Vector3 SetX(const Vector3& vector, float x) { return {x, vector.y, vector.z}; }
Vector3 SetY(const Vector3& vector, float y) { return {vector.x, y, vector.z}; }
Vector3 SetZ(const Vector3& vector, float z) { return {vector.x, vector.y, z}; }
Vector2 SetX(const Vector2& vector, float x) { return {x, vector.y}; }
Vector2 SetY(const Vector2& vector, float y) { return {vector.x, y}; }

bool CompareTo(const Vector3& a, const Vector3& b, float epsilon) {
    // Written as "below" so that a NaN difference fails every test.
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
}

bool CompareTo(const Vector2& a, const Vector2& b, float epsilon) {
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
}

} // namespace VectorsExtensions
