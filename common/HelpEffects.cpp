/*
 * Builds short tween effects: two bounces that scale a transform and return it to normal size, and
 * a text that rises, fades and removes itself. The bounces share two tags, through which a new one
 * cancels whichever is running. The flying text depends on a maker registered beforehand with
 * SetFloatingTextMaker, which creates the visible label.
 */
#include "common/HelpEffects.h"

#include <memory>
#include <utility>

#include "animation/ColorActions.h"
#include "animation/DestroyObject.h"
#include "animation/EaseElastic.h"
#include "animation/EaseExponential.h"
#include "animation/PositionActions.h"
#include "animation/ScaleActions.h"
#include "animation/Sequence.h"
#include "animation/TransformTargetExtension.h"
#include "animation/Union.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Help {

namespace {

constexpr float QUARTER_PI = 0.7853982f;
constexpr float FLY_AWAY_DURATION = 1.5f;

// The maker the current runtime's game registered.
struct TextMakerSlot {
    FloatingTextMaker maker;
};

FloatingTextMaker& TextMaker() { return Engine::ServiceState<TextMakerSlot>().maker; }

// Both kinds are stopped, whichever is about to start, because two bounces running together would
// both write the same scale.
void StopBounces(Engine::Transform* transform) {
    Tween::TransformTargetExtension::StopTween(transform, BOUNCE_OUTER_TAG);
    Tween::TransformTargetExtension::StopTween(transform, BOUNCE_INNER_TAG);
}

// The shared second half of both bounces. It ends at scale 1 whatever the scale was before, so a
// transform that rests at another size does not get that size back.
std::shared_ptr<Tween::TweenFiniteTime> SettleBack() {
    return std::make_shared<Tween::EaseElasticOut>(std::make_shared<Tween::ScaleTo>(1.0f, 1.0f, 0.4f), QUARTER_PI);
}

} // namespace

void BounceInner(Engine::Transform* transform) {
    StopBounces(transform);
    auto bounce = std::make_shared<Tween::Sequence>(std::make_shared<Tween::ScaleTo>(0.8f, 0.8f, 0.1f), SettleBack());
    // The tag has to be on the whole sequence before it runs, since StopBounces finds a running
    // bounce by it.
    bounce->Tag = BOUNCE_INNER_TAG;
    Tween::TransformTargetExtension::RunTween(transform, bounce, Tween::TimeMode::Default);
}

void BounceOuter(Engine::Transform* transform) {
    StopBounces(transform);
    // Growing takes 0.3 seconds and settling 0.4, so this bounce lasts 0.7 seconds against 0.5 for
    // the inner one.
    auto grow = std::make_shared<Tween::EaseElasticIn>(std::make_shared<Tween::ScaleTo>(1.2f, 1.2f, 0.3f), -QUARTER_PI);
    auto bounce = std::make_shared<Tween::Sequence>(grow, SettleBack());
    bounce->Tag = BOUNCE_OUTER_TAG;
    Tween::TransformTargetExtension::RunTween(transform, bounce, Tween::TimeMode::Default);
}

void SetFloatingTextMaker(FloatingTextMaker maker) { TextMaker() = std::move(maker); }

void FlyAway(const std::string& text, Engine::Font* font, int size, const Engine::Color& color,
             const Engine::Vector3& position, float shift) {
    const FloatingTextMaker& maker = TextMaker();
    // Checked before the object is created, so a call without a maker leaves no empty object in
    // the scene.
    if (!maker) {
        Engine::Debug::LogError("FlyAway: no floating text maker is registered");
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("FlyAwayText");
    object->GetTransform()->SetPosition(position);
    // The maker must return a label that is not null, as the whole flight runs on it.
    Tween::ITarget* label = maker(*object, text, font, size, color);

    // The target keeps the text's own red, green and blue, so that just the alpha changes on its
    // way to 0.
    auto fade = std::make_shared<Tween::ColorTo>(color.r, color.g, color.b, 0.0f, FLY_AWAY_DURATION, Tween::ColorChannels::RGBA);
    auto rise = std::make_shared<Tween::EaseExponentialOut>(
        std::make_shared<Tween::PositionBy>(0.0f, shift, FLY_AWAY_DURATION, Engine::Space::Self));
    // Fade and rise run side by side for 1.5 seconds; removal comes last because the earlier steps
    // still act on the object.
    auto flight = std::make_shared<Tween::Sequence>(std::make_shared<Tween::Union>(fade, rise),
                                                    std::make_shared<Tween::DestroyObject>(object, 0.0f));
    label->RunTween(flight, Tween::TimeMode::Default);
}

} // namespace Help
