// Running and stopping tweens on a renderer without handling target components: each call finds
// the RendererTarget on its object, adding one when there is none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/RendererTarget.h"
#include "animation/TimeMode.h"
#include "engine/render/Renderer.h"

namespace Tween {

// Tween calls for a renderer, through the RendererTarget on its object. Each throws
// Engine::NullReferenceException for a null renderer.
class RendererTargetExtension {
public:
    RendererTargetExtension() = delete;

    static RendererTarget* GetTweenTarget(Engine::Renderer* renderer);
    static void RunTween(Engine::Renderer* renderer, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::Renderer* renderer, const BaseTween* tween);
    static void StopTween(Engine::Renderer* renderer, int tag);
    static void StopAllTweens(Engine::Renderer* renderer);
};

} // namespace Tween
