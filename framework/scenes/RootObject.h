// The root component of every screen and dialog scene: the scene's canvas settings, the
// data record the scene was opened with, and the first say on the back key.
#pragma once

#include <any>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/scene/Component.h"
#include "framework/scenes/AnimationPlayer.h"

namespace Cairn {

class RootObject;

// Raised with the root once it has received its data record.
using RootLoadedHandler = Engine::Delegate<void(RootObject*)>;

// The root of a screen or dialog scene opened through the scene manager.
class RootObject : public Engine::MonoBehaviour {
public:
    // The scene's canvas (Reset takes the one on this object when unset) and its scaler.
    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::CanvasScaler> CanvasScaler;
    // Optional; scene transitions switch it on while they run.
    Engine::Ref<AnimationPlayer> Animator;
    // Switch the animation player off once a transition on this root has finished.
    bool DisableAnimator = true;
    // Set and cleared by the scene's clips; the clip-driven transitions wait on it.
    bool IsHided = false;
    // Raised after OnLoaded has received the data record.
    Engine::Event<RootObject*> OnDataLoaded;

    // The canvas defaults of every root: camera-space canvas, scaled with the screen
    // (expand) from a 1080 by 1920 reference at 1 pixel per unit. Scene builders call it
    // once after adding the canvas, as the editor would; without a canvas or scaler on this
    // object the missing part is skipped.
    virtual void Reset();
    // Receives the record the scene was opened with (empty when none was given).
    virtual void OnLoaded(const std::any& data) {}
    // The back key reached this root (it is the newest in the history, or the one above
    // passed the key on with ExitFromTheNextScene).
    virtual void BackButtonPressed() {}

    void SetHidedTrue() { IsHided = true; }
    void SetHidedFalse() { IsHided = false; }
    // Raises OnDataLoaded with this root when anyone listens.
    void TryRiseOnDataLoaded();
    // Called from BackButtonPressed: the back key goes on to the root below this one.
    void ExitFromTheNextScene();

protected:
    RootObject() = default;

    // The canvas this root set-up works on: Canvas, else the one on this object.
    Engine::Canvas* ResolveCanvas();
};

} // namespace Cairn
