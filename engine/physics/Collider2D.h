// Shapes in the 2D plane (world x and y) that touches are tested against. A collider is
// placed by its object's world position, its turn about z and its world scale; depth only
// orders hits that lie behind one another.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// The base of 2D colliders; enabled colliders on active objects can be hit.
class Collider2D : public Behaviour {
public:
    // The shape's centre in the object's own space.
    const Vector2& Offset() const { return _offset; }
    void SetOffset(const Vector2& offset) { _offset = offset; }
    // Kept for the physics that may come; touches hit triggers like any other collider.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    // Whether the world point (its x and y) lies inside the shape, borders included.
    bool OverlapPoint(const Vector2& worldPoint) const;

    // The world point brought into the collider's own plane space: the object's world
    // position, z turn and x/y world scale undone. False when the scale is 0 on an axis.
    bool WorldToShape(const Vector2& worldPoint, Vector2& local) const;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Whether the point, in the object's own space, lies inside the shape.
    virtual bool ContainsLocal(const Vector2& local) const = 0;

private:
    Vector2 _offset;
    bool _isTrigger = false;
};

} // namespace Engine
