// Keeps a box collider fitted to a rect transform's rectangle, less four insets.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class BoxCollider2D;
class RectTransform;
} // namespace Engine

// Refits whenever the rect's dimensions change and whenever an inset is set. Insets are in
// the rect's local units and are not clamped: insets wider than the rect give the collider a
// negative size, which the box collider takes as its absolute value.
class BoxCollider2dScaler : public Engine::Behaviour {
public:
    // The rect to follow and the collider to fit.
    Engine::Ref<Engine::RectTransform> Transform;
    Engine::Ref<Engine::BoxCollider2D> Collider;

    float Left() const { return _left; }
    void SetLeft(float value);
    float Top() const { return _top; }
    void SetTop(float value);
    float Right() const { return _right; }
    void SetRight(float value);
    float Bottom() const { return _bottom; }
    void SetBottom(float value);

    // What adding the component in the scene editor does: fills Transform and Collider from
    // its own object where they are empty, sets every inset to 0 and refits.
    void Reset();

    // Sets the collider's size and offset from the rect less the insets. Nothing happens
    // without a rect or a collider.
    void Refit();

protected:
    void OnRectTransformDimensionsChange() override;

private:
    float _left = 0.0f;
    float _top = 0.0f;
    float _right = 0.0f;
    float _bottom = 0.0f;
};
