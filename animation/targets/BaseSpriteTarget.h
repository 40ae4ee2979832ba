// The target component that BaseSpriteTargetExtension puts on an object: a tween target whose
// colour is the tint of the sprite renderer on its object, in any draw mode.
#pragma once

#include "animation/targets/ColorSourceTarget.h"

namespace Tween {

// Tweens the tint of the sprite on its object; transform and visibility as the base. Target()
// is the sprite renderer (null when the object has none); Color() and SetColor() throw
// Engine::NullReferenceException without one.
class BaseSpriteTarget : public ColorSourceTarget<Engine::SpriteRenderer> {
public:
    BaseSpriteTarget() : ColorSourceTarget("BaseSpriteTarget", "SpriteRenderer") {}
};

} // namespace Tween
