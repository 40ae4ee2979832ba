// Running and stopping tweens on a sprite renderer without handling target components: each call finds
// the SpriteRendererTarget on its object, adding one when there is none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/SpriteRendererTarget.h"
#include "animation/TimeMode.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sprite renderer, through the SpriteRendererTarget on its object. Each throws
// Engine::NullReferenceException for a null sprite.
class SpriteRendererTargetExtension {
public:
    SpriteRendererTargetExtension() = delete;

    static SpriteRendererTarget* GetTweenTarget(Engine::SpriteRenderer* sprite);
    static void RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween);
    static void StopTween(Engine::SpriteRenderer* sprite, int tag);
    static void StopAllTweens(Engine::SpriteRenderer* sprite);
};

} // namespace Tween
