// Scales a unit-sized box mesh so that it covers a rect transform's rectangle.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

// Refits whenever the rectangle's dimensions change: Box's local scale becomes (width,
// height, Depth). Nothing happens without a rect or a box.
class BoxScaler : public Engine::Behaviour {
public:
    // Editor values: the rect to follow, the transform to scale and its Z scale.
    Engine::Ref<Engine::RectTransform> Transform;
    Engine::Ref<Engine::Transform> Box;
    float Depth = 1.0f;

    // What adding the component in the scene editor does: fills Transform with the rect of
    // its own object where it is empty.
    void Reset();
    void Refit();

protected:
    void OnRectTransformDimensionsChange() override;
};
