// Running and stopping tweens on a renderer without handling target components: each call finds
// the RendererTarget on its object, adding one when there is none (stopping included).
#pragma once

#include "animation/targets/RendererTarget.h"
#include "animation/targets/TargetExtension.h"
#include "engine/render/Renderer.h"

namespace Tween {

// Tween calls for a renderer, through the RendererTarget on its object. Each throws
// Engine::NullReferenceException for a null renderer.
class RendererTargetExtension : public TargetExtension<RendererTarget, Engine::Renderer> {
public:
    RendererTargetExtension() = delete;
};

} // namespace Tween
