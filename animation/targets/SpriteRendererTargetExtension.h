// Running and stopping tweens on a sprite renderer without handling target components: each call finds
// the SpriteRendererTarget on its object, adding one when there is none (stopping included).
#pragma once

#include "animation/targets/SpriteRendererTarget.h"
#include "animation/targets/TargetExtension.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sprite renderer, through the SpriteRendererTarget on its object. Each throws
// Engine::NullReferenceException for a null sprite.
class SpriteRendererTargetExtension : public TargetExtension<SpriteRendererTarget, Engine::SpriteRenderer> {
public:
    SpriteRendererTargetExtension() = delete;
};

} // namespace Tween
