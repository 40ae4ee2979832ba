// Scales its own object with a rect transform's rectangle, relative to the rectangle size at
// which the object has scale 1.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
} // namespace Engine

// Refits whenever the rectangle's dimensions change: the own transform's local scale
// becomes (width / referenceSize.x, height / referenceSize.y, 0). Nothing happens without a
// rect; a reference size with a zero (or negative) side is skipped with a warning.
class RectObjectScaler : public Engine::Behaviour {
public:
    // Editor values.
    Engine::Ref<Engine::RectTransform> Transform;
    Engine::Vector2 referenceSize;

    // What adding the component in the scene editor does: fills Transform with the rect of
    // its own object where it is empty.
    void Reset();
    void Refit();

protected:
    void OnRectTransformDimensionsChange() override;
};
