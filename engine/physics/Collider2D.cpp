/*
 * Tests world points against a shape by undoing the object's placement and leaving the rest to the
 * subclass's ContainsLocal. Enabling and disabling add the collider to the gesture system and
 * remove it.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/gestures/GestureSystem.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace Engine {

bool Collider2D::WorldToShape(const Vector2& worldPoint, Vector2& local) const {
    const Transform* transform = GetTransform();
    Vector3 position = transform->Position();
    Vector3 scale = transform->LossyScale();
    if (std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f) return false;
    float angle = transform->EulerAngles().z * Mathf::Deg2Rad;
    // With a turn of 90 degrees and scale (2, 1), a point 2 above the object becomes (1, 0).
    float dx = worldPoint.x - position.x, dy = worldPoint.y - position.y;
    float c = std::cos(angle), s = std::sin(angle);
    // Undo the turn about z, then the scale.
    local = Vector2((c * dx + s * dy) / scale.x, (-s * dx + c * dy) / scale.y);
    return true;
}

bool Collider2D::OverlapPoint(const Vector2& worldPoint) const {
    Vector2 local;
    // A shape scaled to nothing on an axis cannot be hit.
    if (!WorldToShape(worldPoint, local)) return false;
    // ContainsLocal therefore measures from the shape's centre, not the object's origin.
    return ContainsLocal(local - _offset);
}

void Collider2D::OnEnable() {
    if (Runtime* runtime = Runtime::Instance()) runtime->GetService<GestureSystem>().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (Runtime* runtime = Runtime::Instance())
        if (GestureSystem* system = runtime->FindService<GestureSystem>()) system->RemoveCollider(this);
}

} // namespace Engine
