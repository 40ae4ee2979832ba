/*
 * Plays the end of a match with tweens that run on their own while coroutines only start them and
 * wait by time. PlayCollectAnimation stores the data that the wave, the blow-up, the collapse and
 * the final clearing all read, so it has to run before them. The shake is separate: PlayShake arms
 * it and Update moves the object frame by frame until its time is over. PlayBlowUp saves the local
 * position from which PlayCollapse later brings each piece home, which fixes the order of those
 * two.
 */
#include "puzzle/ResultCollectAnimation.h"

#include <memory>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/Time.h"
#include "puzzle/Polygon.h"
#include "ui/SphereSettings.h"

namespace {
// Reached through ServiceState and a static accessor, so a listener can subscribe without having a
// component at hand.
struct CollectEvents {
    Engine::Event<CollectAnimationState> changeState;
};

// The curve is copied into shared ownership, so the tween does not depend on how long the caller's
// curve lives.
std::shared_ptr<Tween::TweenInterval> Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}
} // namespace

Engine::Event<CollectAnimationState>& ResultCollectAnimation::OnCollectAnimationChangeState() {
    return Engine::ServiceState<CollectEvents>().changeState;
}

SphereSettings* ResultCollectAnimation::CachedSphereSettings() {
    if (!cachedSphereSettings) cachedSphereSettings = SphereSettings::Instance();
    return cachedSphereSettings.Get();
}

void ResultCollectAnimation::SetState(CollectAnimationState state) {
    // Setting the same state again raises nothing. The field is written before the event, so a
    // listener that asks State() already gets the new value.
    if (state == collectAnimationState) return;
    collectAnimationState = state;
    OnCollectAnimationChangeState().Invoke(state);
}

void ResultCollectAnimation::Update() {
    if (!isShakeAvailable) return;
    const SphereSettings& settings = *CachedSphereSettings();
    shakeTime += Engine::Time::DeltaTime();
    // A shake of no length ends on its first frame, at the curves' end values.
    const float u = settings.ShakeDuration() > 0.0f ? shakeTime / settings.ShakeDuration() : 1.0f;
    const Engine::Vector2& deltas = settings.ShakeDeltas();
    // The offset is added to the saved position and not to the current one, so the offsets of
    // successive frames do not add up.
    GetTransform()->SetLocalPosition(positionBeforeShake +
                                     Engine::Vector3(shakeXCurve.Evaluate(u) * deltas.x, shakeYCurve.Evaluate(u) * deltas.y, 0.0f));
    // Tested after the move, so the last frame evaluates the curves slightly past 1, and the
    // object rests at that offset.
    if (shakeTime > settings.ShakeDuration()) {
        shakeTime = 0.0f;
        isShakeAvailable = false;
    }
}

Engine::Routine ResultCollectAnimation::PlayCollectAnimation(ResultCollectData data, std::function<void()> endCallback) {
    resultData = std::move(data);
    SetState(CollectAnimationState::Start);
    StartCoroutine(PlayWave());
    const SphereSettings& settings = *CachedSphereSettings();
    // Covers the slowest piece, which goes out in PolygonShiftDuration and comes back in
    // MaxResultWaveDuration: with 0.3 and 0.9 the wait is 1.2 seconds.
    co_await Engine::WaitForSeconds(settings.PolygonShiftDuration() + settings.MaxResultWaveDuration());
    // The groups are emptied before Finish is published, so its listeners and endCallback already
    // find the shared list empty.
    ActionOnCollectEnd();
    SetState(CollectAnimationState::Finish);
    if (endCallback) endCallback();
}

void ResultCollectAnimation::PlayShake() {
    SetState(CollectAnimationState::PrepareShake);
    // Read after the state is published, so a move made by a listener of PrepareShake is part of
    // the starting position.
    positionBeforeShake = GetTransform()->LocalPosition();
    shakeTime = 0.0f;
    isShakeAvailable = true;
}

void ResultCollectAnimation::SetDefaultValues() { delayAfterCompleteAnimation = CachedSphereSettings()->DelayAfterComplete(); }

float ResultCollectAnimation::AutocompleteRotateDuration(float currentRotation) {
    return AutocompleteRotateDuration(currentRotation, *CachedSphereSettings());
}

float ResultCollectAnimation::AutocompleteRotateDuration(float currentRotation, const SphereSettings& settings) {
    // Takes the shorter way round: 270 becomes 90, half of the half circle, so a longest turn of 1
    // second gives 0.5. An angle of 350 becomes 10 and gives about 0.06, which a lower bound of
    // 0.2 raises to 0.2.
    const float a = currentRotation > 180.0f ? 360.0f - currentRotation : currentRotation;
    return Engine::Mathf::Clamp(a / 180.0f * settings.MaxAutocompleteRotateDuration(), settings.MinAutocompleteRotateDuration(),
                                settings.MaxAutocompleteRotateDuration());
}

Engine::Routine ResultCollectAnimation::PlayWave() {
    SetState(CollectAnimationState::Wave);
    const SphereSettings& settings = *CachedSphereSettings();
    const float radius = settings.UsableSphereRadius();
    // Without a sphere transform the wave is centred on this component's own object.
    const Engine::Vector3 centre = resultData.sphereTransform ? resultData.sphereTransform->Position() : GetTransform()->Position();
    int unmoved = 0;
    if (resultData.polygonsGroups) {
        for (const auto& group : *resultData.polygonsGroups) {
            for (const Engine::Ref<Polygon>& ref : group) {
                Polygon* piece = ref.Get();
                if (!piece) continue;
                Engine::Transform* transform = piece->GetTransform();
                const Engine::Vector3 start = transform->Position();
                // Depth is left out, so a piece far behind the centre but in line with it counts
                // as being at the centre.
                const Engine::Vector2 offset(start.x - centre.x, start.y - centre.y);
                const float d = offset.Magnitude();
                // The push below divides by d, so a distance near zero would throw the piece far
                // away.
                if (d < MIN_PUSH_DISTANCE) {
                    ++unmoved;
                    continue;
                }
                const float coefficient = settings.DistanceCoefficientCurve().Evaluate(d / radius);
                // The second term grows towards the centre: with radius 4 and a centre delta of
                // 0.1 it adds 0.2 at distance 2 and 0.8 at distance 0.5.
                const Engine::Vector2 push = offset.Normalized() *
                                             (settings.PolygonShiftOffset() + radius * settings.PolygonShiftOffsetCenterDelta() / d) *
                                             coefficient;
                // With bounds of 0.4 and 1.0 seconds, a piece halfway to the radius takes 0.7
                // seconds to return.
                const float back = Engine::Mathf::Lerp(settings.MinResultWaveDuration(), settings.MaxResultWaveDuration(), d / radius);
                auto out = Eased(settings.PolygonShiftCurve(),
                                 std::make_shared<Tween::PositionTo>(start + Engine::Vector3(push.x, push.y, 0.0f),
                                                                     settings.PolygonShiftDuration(), Engine::Space::World));
                // Returns to the position read before the push, so the picture closes exactly as
                // it was.
                auto home = Eased(settings.PolygonReturnCurve(), std::make_shared<Tween::PositionTo>(start, back, Engine::Space::World));
                Tween::TransformTargetExtension::RunTween(transform, std::make_shared<Tween::Sequence>(out, home));
            }
        }
    }
    if (unmoved > 0) CustomDebug::LogFormat("ResultCollectAnimation: {0} piece(s) at the centre of the wave stay in place", unmoved);
    co_await Engine::NextFrame();
}

void ResultCollectAnimation::ActionOnCollectEnd() {
    if (resultData.polygonsGroups) resultData.polygonsGroups->clear();
}

Engine::Routine ResultCollectAnimation::PlayBlowUp() {
    if (!resultData.polygonsGroups) co_return;
    // The count is taken once, and the size is checked again on each pass because the shared list
    // may be emptied during a wait.
    const std::size_t n = resultData.polygonsGroups->size();
    for (std::size_t i = 0; i < n && i < resultData.polygonsGroups->size(); ++i) {
        BlowUpGroup((*resultData.polygonsGroups)[i]);
        co_await Engine::WaitForSeconds(blowDelayBetweenGroups);
    }
}

void ResultCollectAnimation::BlowUpGroup(const std::vector<Engine::Ref<Polygon>>& group) {
    const float reach = CachedSphereSettings()->UsableSphereRadius() * blowRadiusCoefficient;
    int unmoved = 0;
    for (const Engine::Ref<Polygon>& ref : group) {
        Polygon* piece = ref.Get();
        if (!piece) continue;
        Engine::Transform* transform = piece->GetTransform();
        const Engine::Vector3 q = transform->LocalPosition();
        // Saved before the distance test, so pieces that stay put also have a valid place for
        // PlayCollapse to return them to.
        piece->SetStartPositionOnResult(q);
        const float length = q.Magnitude();
        if (length < MIN_PUSH_DISTANCE) {
            ++unmoved;
            continue;
        }
        // Unlike in the wave, depth counts here: the local position is scaled to length reach, so
        // (3, 0, 4) with reach 2.5 becomes (1.5, 0, 2). The pieces end up on a sphere around their
        // parent's origin.
        auto move = Eased(blowCurve, std::make_shared<Tween::PositionTo>(q * (reach / length), blowDuration, Engine::Space::Self));
        Tween::TransformTargetExtension::RunTween(transform, move);
    }
    if (unmoved > 0) CustomDebug::LogFormat("ResultCollectAnimation: {0} piece(s) at the centre stay out of the blow-up", unmoved);
}

Engine::Routine ResultCollectAnimation::PlayCollapse() {
    if (!resultData.polygonsGroups) co_return;
    // The size is read again after each wait, so a list emptied meanwhile ends the loop.
    for (std::size_t i = 0; i < resultData.polygonsGroups->size(); ++i) {
        for (const Engine::Ref<Polygon>& ref : (*resultData.polygonsGroups)[i]) {
            Polygon* piece = ref.Get();
            if (!piece) continue;
            // The saved position is a local one, so the tween has to run in Self space too.
            auto move = Eased(collapseCurve, std::make_shared<Tween::PositionTo>(piece->StartPositionOnResult(), collapseDuration,
                                                                                 Engine::Space::Self));
            Tween::TransformTargetExtension::RunTween(piece->GetTransform(), move);
        }
        co_await Engine::WaitForSeconds(collapseDelayBetweenGroups);
    }
}
