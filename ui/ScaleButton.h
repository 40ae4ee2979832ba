// Buttons that shrink their view on press and spring back on release, with the variants
// that carry a caption or switch on and off.
#pragma once

#include <memory>

#include "animation/tweens/BaseTween.h"
#include "engine/core/Object.h"
#include "ui/Button.h"

namespace Engine {
class MeshRenderer;
class SpriteRenderer;
class Transform;
} // namespace Engine
class Localized;
class TextLabel;

// A button whose View scales to PressScale at once on press and back to ReleaseScale over
// 0.2 s on release, on X and Y only. At most one scale tween runs; a new one replaces it.
class ScaleButton : public Button {
public:
    // The transform that is scaled; empty means the button's own (filled at wake-up).
    Engine::Ref<Engine::Transform> View;
    float PressScale = 0.95f;
    float ReleaseScale = 1.0f;

    // Stops the running scale tween on View, then runs `tween` on it in the default time mode.
    void Play(std::shared_ptr<Tween::BaseTween> tween);
    // Stops the running scale tween, if any, and forgets it.
    void StopOldTween();

    // The shrink, then the press sound.
    void PressEffect() override;
    // The spring back.
    void ReleaseEffect() override;

    // What adding the button in the scene editor does: without an assigned collider or a 2D
    // collider on the object, a box collider is added and assigned.
    void Reset();

protected:
    void Awake() override;

private:
    std::shared_ptr<Tween::BaseTween> _tween;
};

// A scale button with references to its caption, which screens set.
class TextScaleButton : public ScaleButton {
public:
    Engine::Ref<TextLabel> Text;
    Engine::Ref<Localized> LocalizedText;
};

// An on/off switch: the off sprite shows while off, the on renderer while on; each press
// flips it.
class TriggerScaleButton : public ScaleButton {
public:
    Engine::Ref<Engine::SpriteRenderer> disabledLabel;
    Engine::Ref<Engine::MeshRenderer> enableLabel;

    // The switch's state (named apart from the component's own enabled flag): true while
    // the off sprite's object is inactive.
    bool TriggerEnabled() const;
    // Activates the off sprite's object for false, and switches the on renderer to `value`.
    void SetTriggerEnabled(bool value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Toggle(Button*, const EventArgs&) { SetTriggerEnabled(!TriggerEnabled()); }
    bool _subscribed = false;
};
