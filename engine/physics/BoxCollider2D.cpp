/*
 * Keeps a rectangle as full side lengths, fitted once in Awake to the renderer's world bounds with
 * the object's scale divided out, and tests points against its half sides.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

void BoxCollider2D::SetSize(const Vector2& size) { _size = Vector2(std::fabs(size.x), std::fabs(size.y)); }

void BoxCollider2D::Awake() {
    const Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    Bounds bounds = renderer->Bounds();
    Vector3 size = bounds.Size();
    // A size flat on just one axis is still taken; only one empty on both keeps the default.
    if (size.x <= 0.0f && size.y <= 0.0f) return;
    const Transform* transform = GetTransform();
    Vector3 scale = transform->LossyScale();
    if (std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f) return;
    // A mirrored scale gives a negative quotient, which SetSize makes positive: 4 / -2 becomes 2.
    SetSize(Vector2(size.x / scale.x, size.y / scale.y));
    Vector3 centre = transform->InverseTransformPoint(bounds.center);
    SetOffset(Vector2(centre.x, centre.y));
}

bool BoxCollider2D::ContainsLocal(const Vector2& local) const {
    return std::fabs(local.x) <= _size.x * 0.5f && std::fabs(local.y) <= _size.y * 0.5f;
}

} // namespace Engine
