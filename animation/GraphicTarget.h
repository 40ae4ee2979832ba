// The target component that GraphicTargetExtension puts on an object: a tween target whose
// colour is the colour of the UI graphic (image, raw image, any canvas element) on its object.
#pragma once

#include "animation/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/Graphic.h"

namespace Tween {

// Tweens the colour of the UI graphic on its object; transform and visibility as the base.
class GraphicTarget : public TweenTarget {
public:
    GraphicTarget() = default;

    // The graphic on this object, looked up again whenever the remembered one is missing or
    // destroyed; null when the object has none.
    Engine::Graphic* Target() const;

    // The graphic's colour. Both throw Engine::NullReferenceException when the object has no
    // graphic: at a tween's start the caller of RunTween gets it, during a step the manager
    // logs it and drops the tween.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;

private:
    Engine::Graphic& Source() const;

    // Filled on first use; the lookup is part of reading, so it may change on a const target.
    mutable Engine::Ref<Engine::Graphic> _target;
};

} // namespace Tween
