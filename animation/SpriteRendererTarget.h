// The target component that SpriteRendererTargetExtension puts on an object: a tween target
// whose colour is the tint of the engine's sprite renderer on its object.
#pragma once

#include "animation/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tweens the colour of the sprite renderer on its object; transform and visibility as the base.
class SpriteRendererTarget : public TweenTarget {
public:
    SpriteRendererTarget() = default;

    // The sprite renderer on this object, looked up again whenever the remembered one is
    // missing or destroyed; null when the object has none.
    Engine::SpriteRenderer* Target() const;

    // The sprite renderer's colour. Both throw Engine::NullReferenceException when the object
    // has no sprite renderer: at a tween's start the caller of RunTween gets it, during a
    // step the manager logs it and drops the tween.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;

private:
    Engine::SpriteRenderer& Source() const;

    // Filled on first use; the lookup is part of reading, so it may change on a const target.
    mutable Engine::Ref<Engine::SpriteRenderer> _target;
};

} // namespace Tween
