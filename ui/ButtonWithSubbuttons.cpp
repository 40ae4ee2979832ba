/*
 * Opens and closes a group of sub-buttons when the main button is pressed. Each press picks the
 * open or closed targets, starts the scale, size and alpha tweens together, then flips isShowed
 * and moves the buttons in z. Touch is switched off through Game while the scale tween runs, and
 * the step after that tween switches it back on. The sub-buttons' sprites and their placeholders
 * fade in opposite directions on a press, whereas AnimateFade fades the group as a whole.
 */
#include "ui/ButtonWithSubbuttons.h"

#include <memory>

#include "animation/actions/ColorActions.h"
#include "animation/actions/DimensionsTo.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/SlicedSpriteTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/gestures/PressGesture.h"
#include "framework/core/Game.h"
#include "platform/vibration/QKVibrationManager.h"
#include "ui/ScaleButton.h"
#include "ui/SphereSettings.h"

namespace {

std::shared_ptr<Tween::TweenInterval> Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    // The tween gets its own shared copy of the curve, so it does not depend on how long the
    // caller's curve lives.
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

void SetAlpha(Engine::SpriteRenderer* sprite, float alpha) { sprite->SetColor(WithAlpha(sprite->GetColor(), alpha)); }

void SetTouch(bool active) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(active);
}

} // namespace

SphereSettings* ButtonWithSubbuttons::CachedSphereSettings() {
    // Looked up on first use and kept; a null result is not kept, so the next call looks again.
    if (!cachedSphereSettings) cachedSphereSettings = SphereSettings::Instance();
    return cachedSphereSettings;
}

void ButtonWithSubbuttons::OnEnable() {
    // OnDisable builds an equal delegate from the same object and method, which is how Remove
    // finds this one.
    if (button) button->OnPressed.Add(Button::ButtonEvent::DelegateType(this, &ButtonWithSubbuttons::OnButtonPressed));
}

void ButtonWithSubbuttons::OnDisable() {
    if (button) button->OnPressed.Remove(Button::ButtonEvent::DelegateType(this, &ButtonWithSubbuttons::OnButtonPressed));
}

void ButtonWithSubbuttons::Start() {
    // Touches on the sub-buttons (children of the main button) do not play its press effects.
    if (ScaleButton* main = button.Get()) {
        // Done in Start because the gestures exist only once the main button's own Awake has run.
        if (Engine::PressGesture* press = main->PressGesture()) press->SetIgnoreChildren(true);
        if (Engine::ReleaseGesture* release = main->ReleaseGesture()) release->SetIgnoreChildren(true);
    }
    AnimateFade(0.0f, -1.0f);
}

void ButtonWithSubbuttons::AnimateFade(float opacityTo, float time) {
    // A fade-in must not reveal closed sub-buttons: with isShowed false and opacityTo 1, their
    // colour tween aims at 0 while the placeholders and other sprites aim at 1. When open, or when
    // fading to 0, the sub-buttons follow opacityTo like the rest.
    const float subOpacity = opacityTo > 0.0f && !isShowed ? 0.0f : opacityTo;
    for (Subbutton& sub : subButtons) {
        Engine::SpriteRenderer* placeholder = sub.placeholderSprite.Get();
        Engine::SpriteRenderer* sprite = sub.spritedButton.ButtonSprite();
        // A negative time, as Start passes, puts the alpha in place within this call instead of
        // leaving it to the tween.
        if (time < 0.0f) {
            if (placeholder) SetAlpha(placeholder, opacityTo);
            if (sprite) SetAlpha(sprite, opacityTo);
        }
        // ColorTo takes a whole colour, so the sprite's current red, green and blue are passed
        // along with only the alpha replaced.
        if (placeholder)
            Tween::BaseSpriteTargetExtension::RunTween(
                placeholder, std::make_shared<Tween::ColorTo>(WithAlpha(placeholder->GetColor(), opacityTo), time));
        if (sprite)
            sub.spritedButton.ChangeButtonColorInTime(WithAlpha(sprite->GetColor(), subOpacity), time, scaleAnimationCurve, false,
                                                      nullptr, 0.0f);
    }
    for (const auto& other : otherSprites) {
        Engine::SpriteRenderer* sprite = other.Get();
        if (!sprite) continue;
        if (time < 0.0f) SetAlpha(sprite, opacityTo);
        Tween::BaseSpriteTargetExtension::RunTween(sprite, std::make_shared<Tween::ColorTo>(WithAlpha(sprite->GetColor(), opacityTo), time));
    }
}

void ButtonWithSubbuttons::OnButtonPressed(Button*, const EventArgs&) {
    QKVibrationManager::PlayVibration(VibrationType::NotificationSuccess);
    // Still the state before this press: true means the press closes. _onPressed is therefore
    // invoked on opening only, ahead of the animation.
    if (isShowed) {
        PlayAnimation(0.0f, startScale, Engine::Vector2(startDimensions.x, startDimensions.y));
    } else {
        _onPressed.Invoke();
        PlayAnimation(OPEN_ALPHA, endScale, Engine::Vector2(endDimensions.x, endDimensions.y));
    }
    // Flipped after the targets are chosen but before z is, so z follows the new state: an opening
    // press ends at -BUTTONS_Z_OFFSET.
    isShowed = !isShowed;
    if (Engine::Transform* buttons = buttonsTransform.Get()) {
        Engine::Vector3 local = buttons->LocalPosition();
        local.z = isShowed ? -BUTTONS_Z_OFFSET : BUTTONS_Z_OFFSET;
        buttons->SetLocalPosition(local);
    }
}

void ButtonWithSubbuttons::PlayAnimation(float alpha, const Engine::Vector3& scale, const Engine::Vector2& dimensions) {
    // Each path through this method must turn touch back on, or the game would stay without input.
    // With a scale target the sequence's last step does so after buttonAvailabilityTime; without
    // one there is no sequence to wait for, so it happens at once.
    SetTouch(false);
    if (Engine::Transform* target = scaleTransform.Get()) {
        // Captures nothing and reaches the game through its instance, so the step does not rely on
        // this component.
        auto unlock = std::make_shared<Tween::InvokeAction<>>([] { SetTouch(true); });
        Tween::TransformTargetExtension::RunTween(
            target, std::make_shared<Tween::Sequence>(
                        Eased(scaleAnimationCurve, std::make_shared<Tween::ScaleTo>(scale, buttonAvailabilityTime, Tween::Axes::All)), unlock));
    } else {
        SetTouch(true);
    }
    if (Engine::SpriteRenderer* background = backgroundSprite.Get())
        Tween::SlicedSpriteTargetExtension::RunTween(
            background, Eased(dimensionsAnimationCurve, std::make_shared<Tween::DimensionsTo>(dimensions, buttonAvailabilityTime)));
    // The placeholders fade along a curve from the sphere settings, while the sub-buttons' sprites
    // use this component's scale curve.
    const Engine::AnimationCurve& placeholderCurve = CachedSphereSettings()->ShareButtonOpacityCurve();
    for (Subbutton& sub : subButtons) {
        if (Engine::SpriteRenderer* sprite = sub.spritedButton.ButtonSprite())
            sub.spritedButton.ChangeButtonColorInTime(WithAlpha(sprite->GetColor(), alpha), buttonAvailabilityTime, scaleAnimationCurve,
                                                      false, nullptr, 0.0f);
        // The subtraction mirrors the sprites' target: opening passes OPEN_ALPHA, so the
        // placeholders go to 0; closing passes 0, so they return to OPEN_ALPHA.
        if (Engine::SpriteRenderer* placeholder = sub.placeholderSprite.Get())
            Tween::BaseSpriteTargetExtension::RunTween(
                placeholder, Eased(placeholderCurve, std::make_shared<Tween::OpacityTo>(OPEN_ALPHA - alpha, buttonAvailabilityTime)));
    }
}
