/*
 * Fades a dim sprite between two colours with one tween at a time per shade. The base class's Show
 * and Hide decide whether the state changes at all; only then is the running fade stopped and a
 * new one started from the colour the sprite has reached. Showing switches the sprite's object on
 * before the fade, hiding switches it off after the fade. Awake has to run first, as it puts the
 * sprite in its hidden colour.
 */
#include "ui/DialogShades.h"

#include "animation/actions/ColorActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "ui/UIThemeSwitchable.h"

namespace {

// Stops the fade held in `transition` on the sprite, if any.
void StopTransition(Engine::SpriteRenderer* sprite, std::shared_ptr<Tween::BaseTween>& transition) {
    // The handle is dropped even when the sprite is gone, so a later fade never tries to stop an
    // old tween.
    if (transition && sprite) Tween::BaseSpriteTargetExtension::StopTween(sprite, transition.get());
    transition.reset();
}

// A fade of the sprite to `color`, then its object switched off.
std::shared_ptr<Tween::BaseTween> FadeOutThenHide(Engine::SpriteRenderer* sprite, const Engine::Color& color, float time) {
    // The callback holds a reference to the object and checks it, because the object may be
    // destroyed while the fade runs.
    Engine::Ref<Engine::GameObject> object = sprite->GetGameObject();
    // The switch-off is a step of the sequence itself, so stopping the sequence midway also
    // cancels it and the object stays active.
    return std::make_shared<Tween::Sequence>(
        std::make_shared<Tween::EaseExponentialIn>(std::make_shared<Tween::ColorTo>(color, time, Tween::ColorChannels::RGBA)),
        std::make_shared<Tween::InvokeAction<void>>([object] {
            if (Engine::GameObject* go = object.Get()) go->SetActive(false);
        }));
}

} // namespace

// ---- DialogShadeExt ----

Engine::Color DialogShadeExt::ActiveColor() const { return UIThemeSwitchable::IsLightMode() ? _activeNormalColor : _activeNightColor; }

// The theme is read at each call: a theme change while the shade is shown leaves its colour alone
// until the next fade.
Engine::Color DialogShadeExt::HidedColor() const { return UIThemeSwitchable::IsLightMode() ? _hidedNormalColor : _hidedNightColor; }

void DialogShadeExt::Awake() {
    if (Engine::SpriteRenderer* sprite = Shade.Get()) sprite->SetColor(HidedColor());
}

bool DialogShadeExt::Show() {
    if (!DialogShade::Show()) return false;
    Engine::SpriteRenderer* sprite = Shade.Get();
    // A fade-out still running must stop here, or its last step would switch the object off while
    // the shade is meant to be shown.
    StopTransition(sprite, _transition);
    // The result reports the change of state, not the fade, so it is true even without a sprite.
    if (!sprite) return true;
    // An earlier Hide may have left the object inactive.
    sprite->GetGameObject()->SetActive(true);
    _transition = std::make_shared<Tween::EaseExponentialIn>(std::make_shared<Tween::ColorTo>(ActiveColor(), TRANSITION_TIME, Tween::ColorChannels::RGBA));
    Tween::BaseSpriteTargetExtension::RunTween(sprite, _transition, Tween::TimeMode::UnscaledTime);
    return true;
}

bool DialogShadeExt::Hide() {
    if (!DialogShade::Hide()) return false;
    Engine::SpriteRenderer* sprite = Shade.Get();
    StopTransition(sprite, _transition);
    if (!sprite) return true;
    _transition = FadeOutThenHide(sprite, HidedColor(), TRANSITION_TIME);
    Tween::BaseSpriteTargetExtension::RunTween(sprite, _transition, Tween::TimeMode::UnscaledTime);
    return true;
}

// ---- SolidColorShade ----

void SolidColorShade::Awake() {
    Engine::SpriteRenderer* sprite = Shade.Get();
    if (!sprite) return;
    // The authored colour has to be read before the sprite is made transparent below, since it is
    // the target of every later Show.
    _activeColor = sprite->GetColor();
    // Keeping red, green and blue makes the fade change alpha only: (0.1, 0.2, 0.3, 0.7) hides as
    // (0.1, 0.2, 0.3, 0).
    _hidedColor = Engine::Color(_activeColor.r, _activeColor.g, _activeColor.b, 0.0f);
    sprite->SetColor(_hidedColor);
}

bool SolidColorShade::Show() {
    if (!DialogShade::Show()) return false;
    Engine::SpriteRenderer* sprite = Shade.Get();
    StopTransition(sprite, _transition);
    if (!sprite) return true;
    sprite->GetGameObject()->SetActive(true);
    // Exponential-out does most of its change at the start, so this shade darkens quickly and then
    // settles.
    _transition = std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::ColorTo>(_activeColor, TRANSITION_TIME, Tween::ColorChannels::RGBA));
    Tween::BaseSpriteTargetExtension::RunTween(sprite, _transition, Tween::TimeMode::Default);
    return true;
}

bool SolidColorShade::Hide() {
    if (!DialogShade::Hide()) return false;
    Engine::SpriteRenderer* sprite = Shade.Get();
    StopTransition(sprite, _transition);
    if (!sprite) return true;
    _transition = FadeOutThenHide(sprite, _hidedColor, TRANSITION_TIME);
    Tween::BaseSpriteTargetExtension::RunTween(sprite, _transition, Tween::TimeMode::Default);
    return true;
}
