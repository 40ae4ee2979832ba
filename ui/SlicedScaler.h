// Sizes a sliced sprite so that, with its object's scale, it covers a rect transform's
// rectangle exactly while its borders keep their size.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
} // namespace Engine

// Refits whenever the rectangle's dimensions change: the sliced sprite's size becomes
// (width / its X scale, height / its Y scale), the scale being that of the sprite's object.
// Nothing happens without a rect or a sprite renderer; a zero scale is skipped with a warning.
class SlicedScaler : public Engine::Behaviour {
public:
    // Editor values.
    Engine::Ref<Engine::RectTransform> Transform;
    Engine::Ref<Engine::SpriteRenderer> Sprite;

    // What adding the component in the scene editor does: fills Transform and Sprite from its
    // own object where they are empty.
    void Reset();
    void Refit();

protected:
    void OnRectTransformDimensionsChange() override;
};
