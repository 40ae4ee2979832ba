// Running and stopping tweens on a UI graphic without handling target components: each call
// finds the GraphicTarget on the graphic's object, adding one when there is none (stopping
// included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/GraphicTarget.h"
#include "animation/TimeMode.h"
#include "engine/render/Graphic.h"

namespace Tween {

// Tween calls for a UI graphic, through the GraphicTarget on its object. Each throws
// Engine::NullReferenceException for a null graphic.
class GraphicTargetExtension {
public:
    GraphicTargetExtension() = delete;

    static GraphicTarget* GetTweenTarget(Engine::Graphic* graphic);
    static void RunTween(Engine::Graphic* graphic, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::Graphic* graphic, const BaseTween* tween);
    static void StopTween(Engine::Graphic* graphic, int tag);
    static void StopAllTweens(Engine::Graphic* graphic);
};

} // namespace Tween
