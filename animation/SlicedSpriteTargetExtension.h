// Running and stopping tweens on a sliced sprite renderer without handling target components:
// each call finds the SlicedSpriteTarget on the renderer's object, adding one when there is
// none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/SlicedSpriteTarget.h"
#include "animation/TimeMode.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// Tween calls for a sliced sprite renderer, through the SlicedSpriteTarget on its object.
// Each throws Engine::NullReferenceException for a null renderer.
class SlicedSpriteTargetExtension {
public:
    SlicedSpriteTargetExtension() = delete;

    static SlicedSpriteTarget* GetTweenTarget(Engine::SpriteRenderer* sprite);
    static void RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween);
    static void StopTween(Engine::SpriteRenderer* sprite, int tag);
    static void StopAllTweens(Engine::SpriteRenderer* sprite);
};

} // namespace Tween
