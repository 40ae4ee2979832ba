// Running and stopping tweens on any component's object without handling target components:
// each call reuses the first tween target of any kind already on the object, or adds a plain
// TweenTarget when there is none (stopping included).
#pragma once

#include "animation/targets/TargetExtension.h"
#include "animation/targets/TweenTarget.h"
#include "engine/scene/Component.h"

namespace Tween {

// Tween calls for any component, through whichever tween target its object carries first. Each throws
// Engine::NullReferenceException for a null component.
class SceneComponentTargetExtension : public TargetExtension<TweenTarget, Engine::Component> {
public:
    SceneComponentTargetExtension() = delete;
};

} // namespace Tween
