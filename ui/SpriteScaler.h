// Scales a sprite so that it fills a rect transform's rectangle: stretched on both axes, or
// uniformly to the width or to the height.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
} // namespace Engine

// How SpriteScaler fills the rectangle.
enum class StretchType { Stretch = 0, Width = 1, Height = 2 };

// Refits whenever the rectangle's dimensions change: with sx = width / native width and
// sy = height / native height (the native size is the sprite's own bounds), the sprite's
// scale becomes (sx, sy, 0), (sx, sx, 0) or (sy, sy, 0). Nothing happens without a rect, a
// sprite renderer or a picture; a picture without width or height is skipped with a warning.
class SpriteScaler : public Engine::Behaviour {
public:
    // Editor values.
    Engine::Ref<Engine::RectTransform> Transform;
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    StretchType stretchType = StretchType::Stretch;

    // What adding the component in the scene editor does: fills Transform and Sprite from its
    // own object where they are empty.
    void Reset();
    void Refit();

protected:
    void OnRectTransformDimensionsChange() override;
};
