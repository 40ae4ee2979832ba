// The one component on a screen that plays all its animated parts with one duration and
// reports, through the game scheduler, when the whole animation is over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "animation/animated/BaseAnimatedWithDuration.h"
#include "animation/animated/ISelfAnimatedWithDuration.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

// An animated part that plays with a duration of its own instead of the common one.
struct SpecialAnimatedObjectInfo {
    Engine::Ref<BaseAnimatedWithDuration> animatedObject;
    float duration = 0.0f;
};

// Plays `animatedObjects` with the common duration and every special with its own; the
// completion comes after the longest of them, timed by the scheduler in scaled time.
class AnimatedObjectsController : public Engine::MonoBehaviour, public ISelfAnimatedWithDuration {
public:
    AnimatedObjectsController() = default;

    // Editor: the common duration in seconds.
    float animationTime = 0.0f;
    // Editor (or the rebuild): the parts played with the common duration.
    std::vector<Engine::Ref<BaseAnimatedWithDuration>> animatedObjects;
    // Editor: the parts played with their own duration.
    std::vector<SpecialAnimatedObjectInfo> specialAnimatedObjectInfos;
    // The label of the editor button that runs the rebuild; an empty label disables it.
    std::string updateAnimatedObjects = "UpdateAnimatedObjects";

    float AnimationTime() const { return animationTime; }
    // Rebuild the list of parts before the next operation.
    bool IsNeedResetAnimatedObjects() const { return _isNeedResetAnimatedObjects; }
    void SetIsNeedResetAnimatedObjects(bool value) { _isNeedResetAnimatedObjects = value; }
    // The longest special duration (0 without specials).
    float MaxSpecialAnimatedTime() const { return maxSpecialAnimatedTime; }

    // With animationTime.
    void AnimateIn(std::function<void()> onCompleted);
    void AnimateOut(std::function<void()> onCompleted);
    // Plays every part and schedules `onCompleted` (when set) after max(duration, the
    // longest special) seconds of scaled time, with this controller as the call's target
    // (dropped when the controller is gone; not scheduled at all once the scheduler is gone
    // for good, as at shutdown). A part that throws (missing curve, a part that no longer
    // exists) ends the operation there: the rest is not played, nothing is scheduled.
    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    // The force operation on every part of animatedObjects (not the specials).
    void ForceAnimateIn();
    void ForceAnimateOut();
    // Passes the flag to every part and every special.
    void SetBeginStateImmediate(bool isNeedHardSavePosition);

    // The editor button: rebuilds the parts list from this object and the active objects
    // below it, leaving out the specials.
    void RunEditorRebuild() { UpdateAnimatedObjects(); }

protected:
    void Start() override;

private:
    void UpdateAnimatedObjects();
    void RebuildWhenFlagged();
    void ComputeMaxSpecialAnimatedTime();
    void ScheduleCompletion(float delay, std::function<void()> onCompleted);
    static BaseAnimatedWithDuration* Existing(const Engine::Ref<BaseAnimatedWithDuration>& part);

    float maxSpecialAnimatedTime = 0.0f;
    bool _maxSpecialComputed = false;
    bool _isNeedResetAnimatedObjects = false;
};
