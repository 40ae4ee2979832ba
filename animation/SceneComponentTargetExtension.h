// Running and stopping tweens on any component's object without handling target components:
// each call reuses the first tween target of any kind already on the object, or adds a plain
// TweenTarget when there is none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/TweenTarget.h"
#include "animation/TimeMode.h"
#include "engine/scene/Component.h"

namespace Tween {

// Tween calls for any component, through whichever tween target its object carries first. Each throws
// Engine::NullReferenceException for a null component.
class SceneComponentTargetExtension {
public:
    SceneComponentTargetExtension() = delete;

    static TweenTarget* GetTweenTarget(Engine::Component* component);
    static void RunTween(Engine::Component* component, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::Component* component, const BaseTween* tween);
    static void StopTween(Engine::Component* component, int tag);
    static void StopAllTweens(Engine::Component* component);
};

} // namespace Tween
