/*
 * Animates a button's view on press and release through one shared tween slot, and builds an
 * on/off switch on top of it. PressEffect and ReleaseEffect both hand their tween to Play, which
 * ends the one before, so two scale tweens don't compete for the view. The switch keeps no flag
 * for its state: it reads it back from the off sprite's object.
 */
#include "ui/ScaleButton.h"

#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/TransformTargetExtension.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

// ------------------------------------------------------------------------------------
// ScaleButton
// ------------------------------------------------------------------------------------

void ScaleButton::Awake() {
    Button::Awake();
    if (!View) View = GetTransform();
}

void ScaleButton::Play(std::shared_ptr<Tween::BaseTween> tween) {
    Engine::Transform* view = View.Get();
    // The old tween has to be stopped before the assignment below, because _tween is what
    // identifies it to StopTween.
    if (_tween && view) Tween::TransformTargetExtension::StopTween(view, _tween.get());
    _tween = std::move(tween);
    if (view) Tween::TransformTargetExtension::RunTween(view, _tween, Tween::TimeMode::Default);
}

void ScaleButton::StopOldTween() {
    if (_tween) {
        if (Engine::Transform* view = View.Get()) Tween::TransformTargetExtension::StopTween(view, _tween.get());
    }
    _tween.reset();
}

void ScaleButton::PressEffect() {
    Play(std::make_shared<Tween::EaseExponentialIn>(std::make_shared<Tween::ScaleTo>(PressScale, 0.0f, Tween::Axes::XY)));
    Button::PressEffect();
}

void ScaleButton::ReleaseEffect() {
    Play(std::make_shared<Tween::EaseExponentialOut>(
        std::make_shared<Tween::ScaleTo>(ReleaseScale, 0.2f, Tween::Axes::XY)));
    Button::ReleaseEffect();
}

void ScaleButton::Reset() {
    // Any 2D collider already on the object counts, but only an added box is stored in Collider.
    if (Collider || GetComponent<Engine::Collider2D>()) return;
    Collider = GetGameObject()->AddComponent<Engine::BoxCollider2D>();
}

// ------------------------------------------------------------------------------------
// TriggerScaleButton
// ------------------------------------------------------------------------------------

bool TriggerScaleButton::TriggerEnabled() const {
    Engine::SpriteRenderer* off = disabledLabel.Get();
    // Without an off sprite the switch reads as on.
    return !off || !off->GetGameObject()->ActiveSelf();
}

void TriggerScaleButton::SetTriggerEnabled(bool value) {
    if (Engine::SpriteRenderer* off = disabledLabel.Get()) off->GetGameObject()->SetActive(!value);
    if (Engine::MeshRenderer* on = enableLabel.Get()) on->SetEnabled(value);
}

void TriggerScaleButton::Start() {
    OnPressed.Add({this, &TriggerScaleButton::Toggle});
    _subscribed = true;
}

void TriggerScaleButton::OnDestroy() {
    // Start sets the flag, so a button destroyed before its Start removes nothing.
    if (_subscribed) OnPressed.Remove({this, &TriggerScaleButton::Toggle});
    ScaleButton::OnDestroy();
}
