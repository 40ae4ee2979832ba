/*
 * Slides an element between three local positions: a start point, the place it had at wake and an
 * end point. Awake records the middle one, and AnimateIn tweens towards it while AnimateOut tweens
 * to the end point. Both build their tween in CurveTo, which appends the completion callback. The
 * Force methods write the final position directly, with no tween and no callback.
 */
#include "animation/animated/MovingAnimatedWithDuration.h"

#include <memory>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/scene/Transform.h"

namespace {

std::shared_ptr<Tween::Sequence> CurveTo(const std::shared_ptr<Engine::AnimationCurve>& curve, const Engine::Vector3& position,
                                         float duration, std::function<void()> onCompleted) {
    // Space::Self has to match the local coordinates that Awake records and the setters write;
    // world space would send a child of a moved parent elsewhere.
    auto action = std::make_shared<Tween::PositionTo>(position, duration, Engine::Space::Self, Tween::Axes::All);
    return std::make_shared<Tween::Sequence>(std::make_shared<Tween::EaseCurve>(curve, std::move(action)),
                                             std::make_shared<Tween::InvokeAction<>>(std::move(onCompleted)));
}

} // namespace

void MovingAnimatedWithDuration::Awake() {
    BaseAnimatedWithDuration::Awake();
    // This must read the laid-out position: if SetBeginStateImmediate had moved the element first,
    // the start point would be recorded and AnimateIn would go nowhere.
    defaultElementPosition = GetTransform()->LocalPosition();
}

void MovingAnimatedWithDuration::AnimateIn(float duration, std::function<void()> onCompleted) {
    BaseAnimatedWithDuration::AnimateIn(duration, nullptr);
    // Jumping to the start before the tween is launched makes a replay begin there, wherever the
    // last animation left the element.
    GetTransform()->SetLocalPosition(movingInStartPosition);
    Tween::TransformTargetExtension::RunTween(GetTransform(),
                                              CurveTo(inCurve, defaultElementPosition, duration, std::move(onCompleted)),
                                              Tween::TimeMode::Default);
}

void MovingAnimatedWithDuration::ForceAnimateIn() { GetTransform()->SetLocalPosition(defaultElementPosition); }

void MovingAnimatedWithDuration::AnimateOut(float duration, std::function<void()> onCompleted) {
    BaseAnimatedWithDuration::AnimateOut(duration, nullptr);
    Tween::TransformTargetExtension::RunTween(GetTransform(),
                                              CurveTo(outCurve, movingOutEndPosition, duration, std::move(onCompleted)),
                                              Tween::TimeMode::Default);
}

void MovingAnimatedWithDuration::ForceAnimateOut() { GetTransform()->SetLocalPosition(movingOutEndPosition); }

void MovingAnimatedWithDuration::SetBeginStateImmediate(bool isNeedHardSaveBeginState) {
    BaseAnimatedWithDuration::SetBeginStateImmediate(isNeedHardSaveBeginState);
    GetTransform()->SetLocalPosition(movingInStartPosition);
}
