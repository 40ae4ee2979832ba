// Running and stopping tweens on a sprite renderer without handling target components:
// each call finds the BaseSpriteTarget on the renderer's object, adding one when there is
// none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/BaseSpriteTarget.h"
#include "animation/TimeMode.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sprite renderer, through the BaseSpriteTarget on its object.
// Each throws Engine::NullReferenceException for a null renderer.
class BaseSpriteTargetExtension {
public:
    BaseSpriteTargetExtension() = delete;

    static BaseSpriteTarget* GetTweenTarget(Engine::SpriteRenderer* sprite);
    static void RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween);
    static void StopTween(Engine::SpriteRenderer* sprite, int tag);
    static void StopAllTweens(Engine::SpriteRenderer* sprite);
};

} // namespace Tween
