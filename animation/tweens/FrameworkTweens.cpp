/*
 * Builds the scale bounces, the floating label's flight and the screen fade as sequences, and
 * passes them on as function pointers through Register. The two bounces cancel each other by tag
 * and share one settling tween. The flight and the fade each end in a step that acts once the
 * animation has been shown its end.
 */
#include "animation/tweens/FrameworkTweens.h"

#include <functional>
#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseElastic.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/GraphicTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/DestroyObject.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/Union.h"
#include "common/helpers/HelpEffects.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/scenes/TransactionScreen.h"

namespace Tween {

namespace {

constexpr float QUARTER_PI = 0.7853982f;
constexpr float FLY_AWAY_DURATION = 1.5f;

// ---- Help's effects -------------------------------------------------------------------

void StopBounces(Engine::Transform* transform) {
    // Both tags are stopped because both bounces write the same scale; left running together they
    // would overwrite each other.
    TransformTargetExtension::StopTween(transform, Help::BOUNCE_OUTER_TAG);
    TransformTargetExtension::StopTween(transform, Help::BOUNCE_INNER_TAG);
}

// The goal is scale 1 itself, not a change in scale, so a bounce cut short leaves no offset for
// the next one.
std::shared_ptr<TweenFiniteTime> SettleBack() {
    return std::make_shared<EaseElasticOut>(std::make_shared<ScaleTo>(1.0f, 1.0f, 0.4f), QUARTER_PI);
}

void BounceInner(Engine::Transform* transform) {
    StopBounces(transform);
    // 0.1 s down to 0.8, then 0.4 s back up: the shrink takes the first fifth of the sequence.
    auto bounce = std::make_shared<Sequence>(std::make_shared<ScaleTo>(0.8f, 0.8f, 0.1f), SettleBack());
    // Without the tag the tween would keep UNTAGGED, and StopBounces could not find it.
    bounce->Tag = Help::BOUNCE_INNER_TAG;
    TransformTargetExtension::RunTween(transform, bounce, TimeMode::Default);
}

void BounceOuter(Engine::Transform* transform) {
    StopBounces(transform);
    auto grow = std::make_shared<EaseElasticIn>(std::make_shared<ScaleTo>(1.2f, 1.2f, 0.3f), -QUARTER_PI);
    auto bounce = std::make_shared<Sequence>(grow, SettleBack());
    bounce->Tag = Help::BOUNCE_OUTER_TAG;
    TransformTargetExtension::RunTween(transform, bounce, TimeMode::Default);
}

void FlyAway(ITarget* label, Engine::GameObject* object, const Engine::Color& color, float shift) {
    // All four channels are written, so a label in another colour moves to the given one while its
    // alpha falls to 0.
    auto fade = std::make_shared<ColorTo>(color.r, color.g, color.b, 0.0f, FLY_AWAY_DURATION, ColorChannels::RGBA);
    auto rise = std::make_shared<EaseExponentialOut>(
        std::make_shared<PositionBy>(0.0f, shift, FLY_AWAY_DURATION, Engine::Space::Self));
    // Sequence updates the union to its end before it starts DestroyObject, so the fade is
    // complete when the object goes.
    auto flight = std::make_shared<Sequence>(std::make_shared<Union>(fade, rise),
                                             std::make_shared<DestroyObject>(object, 0.0f));
    label->RunTween(flight, TimeMode::Default);
}

// ---- the transaction screen's fade ------------------------------------------------------

void Fade(Engine::Image* image, const Engine::Color& color, float seconds, std::function<void()> done) {
    // The callback runs after the image has been given its final colour; InvokeAction skips an
    // empty one.
    auto sequence = std::make_shared<Sequence>(std::make_shared<ColorTo>(color, seconds),
                                               std::make_shared<InvokeAction<>>(std::move(done)));
    GraphicTargetExtension::RunTween(image, std::move(sequence));
}

} // namespace

void FrameworkTweens::Register() {
    Help::EffectTweens tweens;
    tweens.bounceInner = &BounceInner;
    tweens.bounceOuter = &BounceOuter;
    tweens.flyAway = &FlyAway;
    Help::SetEffectTweens(tweens);
    TransactionScreen::SetFadeRunner(&Fade);
}

} // namespace Tween
