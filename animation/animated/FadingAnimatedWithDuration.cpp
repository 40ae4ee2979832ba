/*
 * Fades an object's colour in and out by running tweens on the ITarget component found at wake.
 * Awake caches that target and the colour to return to, so it has to run before the other methods.
 * AnimateIn and AnimateOut get their tween from CurveTo and reach the target through FadedObject,
 * which checks on each call that it still exists.
 */
#include "animation/animated/FadingAnimatedWithDuration.h"

#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/extensions/ColorExtensions.h"
#include "engine/scene/GameObject.h"

namespace {

std::shared_ptr<Tween::Sequence> CurveTo(const std::shared_ptr<Engine::AnimationCurve>& curve, const Engine::Color& color,
                                         float duration, std::function<void()> onCompleted) {
    auto action = std::make_shared<Tween::ColorTo>(color, duration, Tween::ColorChannels::RGBA);
    // The curve wraps only the colour change; the callback is a separate step after it, so it runs
    // once the fade has ended.
    return std::make_shared<Tween::Sequence>(std::make_shared<Tween::EaseCurve>(curve, std::move(action)),
                                             std::make_shared<Tween::InvokeAction<>>(std::move(onCompleted)));
}

} // namespace

void FadingAnimatedWithDuration::Awake() {
    BaseAnimatedWithDuration::Awake();
    fadedObject = GetGameObject()->GetComponent<Tween::ITarget>();
    // A raw pointer cannot tell that its component was destroyed, so a Ref to the same object is
    // kept beside it. A target that is not an Engine::Object leaves the Ref empty and counts as
    // missing.
    if (auto* object = dynamic_cast<Engine::Object*>(fadedObject)) fadedObjectLife = object;
    // Alpha is forced to 1, so an element laid out at alpha 0.2 still fades in to fully opaque.
    defaultElementColor = ColorExtensions::SetOpacity(FadedObject()->Color(), 1.0f);
}

Tween::ITarget* FadingAnimatedWithDuration::FadedObject() const {
    if (!fadedObject || !fadedObjectLife.Get()) {
        throw Engine::NullReferenceException("FadingAnimatedWithDuration on " + GetGameObject()->Name() +
                                             " has no tween target component to fade.");
    }
    return fadedObject;
}

void FadingAnimatedWithDuration::AnimateIn(float duration, std::function<void()> onCompleted) {
    // The base gets nullptr because the sequence below delivers onCompleted.
    BaseAnimatedWithDuration::AnimateIn(duration, nullptr);
    Tween::ITarget* target = FadedObject();
    target->SetColor(startInColor);
    target->RunTween(CurveTo(inCurve, defaultElementColor, duration, std::move(onCompleted)), Tween::TimeMode::Default);
}

void FadingAnimatedWithDuration::AnimateOut(float duration, std::function<void()> onCompleted) {
    BaseAnimatedWithDuration::AnimateOut(duration, nullptr);
    Tween::ITarget* target = FadedObject();
    target->RunTween(CurveTo(outCurve, endOutColor, duration, std::move(onCompleted)), Tween::TimeMode::Default);
}

void FadingAnimatedWithDuration::SetBeginStateImmediate(bool isNeedHardSaveBeginState) {
    BaseAnimatedWithDuration::SetBeginStateImmediate(isNeedHardSaveBeginState);
    FadedObject()->SetColor(startInColor);
}
