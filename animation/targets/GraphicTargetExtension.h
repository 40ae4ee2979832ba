// Running and stopping tweens on a UI graphic without handling target components: each call
// finds the GraphicTarget on the graphic's object, adding one when there is none (stopping
// included).
#pragma once

#include "animation/targets/GraphicTarget.h"
#include "animation/targets/TargetExtension.h"
#include "engine/render/Graphic.h"

namespace Tween {

// Tween calls for a UI graphic, through the GraphicTarget on its object. Each throws
// Engine::NullReferenceException for a null graphic.
class GraphicTargetExtension : public TargetExtension<GraphicTarget, Engine::Graphic> {
public:
    GraphicTargetExtension() = delete;
};

} // namespace Tween
