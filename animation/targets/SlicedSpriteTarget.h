// The target component that SlicedSpriteTargetExtension puts on an object: a tween target
// whose colour is the tint and whose dimensions are the size of the nine-sliced sprite
// renderer on its object.
#pragma once

#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tweens the tint and the size of the sliced sprite on its object; transform and
// visibility as the base. Not a BaseSpriteTarget, so the two extensions keep separate
// targets on one object.
class SlicedSpriteTarget : public TweenTarget {
public:
    SlicedSpriteTarget() = default;

    // The sprite renderer on this object while it draws sliced, looked up again whenever the
    // remembered one is missing or destroyed; null when the object has none, or has one that
    // draws simple (its size would not show).
    Engine::SpriteRenderer* Target() const;

    // The sprite's tint. Throws Engine::NullReferenceException without a sliced sprite: at a
    // tween's start the caller of RunTween gets it, during a step the manager logs it and
    // drops the tween.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;
    // The sliced sprite's size in local units; throws as the colour does.
    Engine::Vector2 Dimensions() const override;
    void SetDimensions(const Engine::Vector2& value) override;

private:
    Engine::SpriteRenderer& Source() const;

    // Filled on first use; the lookup is part of reading, so it may change on a const target.
    mutable Engine::Ref<Engine::SpriteRenderer> _target;
};

} // namespace Tween
