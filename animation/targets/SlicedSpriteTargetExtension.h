// Running and stopping tweens on a sliced sprite renderer without handling target components:
// each call finds the SlicedSpriteTarget on the renderer's object, adding one when there is
// none (stopping included).
#pragma once

#include "animation/targets/SlicedSpriteTarget.h"
#include "animation/targets/TargetExtension.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sliced sprite renderer, through the SlicedSpriteTarget on its object.
// Each throws Engine::NullReferenceException for a null renderer.
class SlicedSpriteTargetExtension : public TargetExtension<SlicedSpriteTarget, Engine::SpriteRenderer> {
public:
    SlicedSpriteTargetExtension() = delete;
};

} // namespace Tween
