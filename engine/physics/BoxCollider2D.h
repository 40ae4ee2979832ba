// A rectangle collider in the 2D plane.
#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A box of Size around Offset in the object's own space. Added to an object with a renderer
// it takes the renderer's bounds as its size and centre; otherwise it is 1 by 1.
class BoxCollider2D : public Collider2D {
public:
    const Vector2& Size() const { return _size; }
    // Negative sides are taken as their absolute values.
    void SetSize(const Vector2& size);

protected:
    void Awake() override;
    bool ContainsLocal(const Vector2& local) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

} // namespace Engine
