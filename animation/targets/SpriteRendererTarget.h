// The target component that SpriteRendererTargetExtension puts on an object: a tween target
// whose colour is the tint of the engine's sprite renderer on its object.
#pragma once

#include "animation/targets/ColorSourceTarget.h"

namespace Tween {

// Tweens the colour of the sprite renderer on its object; transform and visibility as the
// base. Target() is the sprite renderer (null when the object has none); Color() and
// SetColor() throw Engine::NullReferenceException without one. A separate target from the
// BaseSpriteTarget an object may also carry.
class SpriteRendererTarget : public ColorSourceTarget<Engine::SpriteRenderer> {
public:
    SpriteRendererTarget() : ColorSourceTarget("SpriteRendererTarget", "SpriteRenderer") {}
};

} // namespace Tween
