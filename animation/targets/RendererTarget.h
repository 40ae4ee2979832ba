// The target component that RendererTargetExtension puts on an object: a tween target whose
// colour is the main colour of the renderer's shared material, so every object drawn with
// that material changes with it.
#pragma once

#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace Tween {

// Tweens the main colour of the shared material of the renderer on its object.
class RendererTarget : public TweenTarget {
public:
    RendererTarget() = default;

    // The renderer on this object, looked up again whenever the remembered one is missing or
    // destroyed; null when the object has none.
    Engine::Renderer* Target() const;

    // The shared material's "_Color". Both throw Engine::NullReferenceException when the
    // object has no renderer or the renderer has no material: at a tween's start the caller
    // of RunTween gets it, during a step the manager logs it and drops the tween.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;

private:
    Engine::Material& Source() const;

    // Filled on first use; the lookup is part of reading, so it may change on a const target.
    mutable Engine::Ref<Engine::Renderer> _target;
};

} // namespace Tween
