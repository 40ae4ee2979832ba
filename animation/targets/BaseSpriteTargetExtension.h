// Running and stopping tweens on a sprite renderer without handling target components:
// each call finds the BaseSpriteTarget on the renderer's object, adding one when there is
// none (stopping included).
#pragma once

#include "animation/targets/BaseSpriteTarget.h"
#include "animation/targets/TargetExtension.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sprite renderer, through the BaseSpriteTarget on its object.
// Each throws Engine::NullReferenceException for a null renderer.
class BaseSpriteTargetExtension : public TargetExtension<BaseSpriteTarget, Engine::SpriteRenderer> {
public:
    BaseSpriteTargetExtension() = delete;
};

} // namespace Tween
