/*
 * Plays a group of animated parts together and reports one completion for all of them. Each run
 * first rebuilds the part list if that was requested, then starts the common parts and the
 * specials without callbacks of their own. A single delayed call, as long as the longest duration,
 * stands in for their separate endings. The forced operations skip the specials and the timing.
 */
#include "animation/animated/AnimatedObjectsController.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "framework/time/GameScheduler.h"

// Turns a handle into a usable pointer or throws, so a lost part stops the operation instead of
// being passed over. Parts handled earlier in the same loop keep the state they were given.
BaseAnimatedWithDuration* AnimatedObjectsController::Existing(const Engine::Ref<BaseAnimatedWithDuration>& part) {
    BaseAnimatedWithDuration* alive = part.Get();
    if (!alive) throw Engine::NullReferenceException("AnimatedObjectsController: an animated object is missing.");
    return alive;
}

void AnimatedObjectsController::Start() { ComputeMaxSpecialAnimatedTime(); }

void AnimatedObjectsController::ComputeMaxSpecialAnimatedTime() {
    // Starting from 0 keeps the result at 0 when there are no specials or only negative durations.
    // The result is cached, so later edits to the durations do not change it by themselves.
    maxSpecialAnimatedTime = 0.0f;
    for (const SpecialAnimatedObjectInfo& info : specialAnimatedObjectInfos) {
        maxSpecialAnimatedTime = std::max(maxSpecialAnimatedTime, info.duration);
    }
    _maxSpecialComputed = true;
}

void AnimatedObjectsController::RebuildWhenFlagged() {
    if (_isNeedResetAnimatedObjects) UpdateAnimatedObjects();
}

void AnimatedObjectsController::UpdateAnimatedObjects() {
    // This return leaves the list and the flag as they were, so a pending request stays pending.
    if (updateAnimatedObjects.empty()) return;
    animatedObjects.clear();
    for (BaseAnimatedWithDuration* part : GetGameObject()->GetComponentsInChildren<BaseAnimatedWithDuration>(false)) {
        animatedObjects.emplace_back(part);
    }
    for (const SpecialAnimatedObjectInfo& info : specialAnimatedObjectInfos) {
        BaseAnimatedWithDuration* special = info.animatedObject.Get();
        // Matching is by component identity. Without this step a special would be started twice,
        // once with the common duration and once with its own.
        std::erase_if(animatedObjects, [special](const Engine::Ref<BaseAnimatedWithDuration>& part) { return part.Get() == special; });
    }
    _isNeedResetAnimatedObjects = false;
}

void AnimatedObjectsController::ScheduleCompletion(float delay, std::function<void()> onCompleted) {
    // Without a callback the scheduler is not touched at all.
    if (!onCompleted) return;
    // After quit the scheduler is never made again; there is nobody left to tell.
    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) return;
    scheduler->CallMethodWithDelay(this, [callback = std::move(onCompleted)] { callback(); }, delay, false);
}

void AnimatedObjectsController::AnimateIn(std::function<void()> onCompleted) { AnimateIn(animationTime, std::move(onCompleted)); }

void AnimatedObjectsController::AnimateOut(std::function<void()> onCompleted) { AnimateOut(animationTime, std::move(onCompleted)); }

void AnimatedObjectsController::AnimateIn(float duration, std::function<void()> onCompleted) {
    RebuildWhenFlagged();
    // A screen may animate in on the frame it loads, before Start has run.
    if (!_maxSpecialComputed) ComputeMaxSpecialAnimatedTime();
    // The parts get no callback, so the caller hears once from the scheduled call and not once per
    // part.
    for (const auto& part : animatedObjects) Existing(part)->AnimateIn(duration, nullptr);
    for (const SpecialAnimatedObjectInfo& info : specialAnimatedObjectInfos) {
        Existing(info.animatedObject)->AnimateIn(info.duration, nullptr);
    }
    // With a common duration of 0.5 and specials of 0.3 and 0.8, the callback is due after 0.8
    // seconds.
    ScheduleCompletion(std::max(duration, maxSpecialAnimatedTime), std::move(onCompleted));
}

void AnimatedObjectsController::AnimateOut(float duration, std::function<void()> onCompleted) {
    RebuildWhenFlagged();
    if (!_maxSpecialComputed) ComputeMaxSpecialAnimatedTime();
    for (const auto& part : animatedObjects) Existing(part)->AnimateOut(duration, nullptr);
    float delay = std::max(duration, maxSpecialAnimatedTime);
    for (const SpecialAnimatedObjectInfo& info : specialAnimatedObjectInfos) {
        Existing(info.animatedObject)->AnimateOut(info.duration, nullptr);
        // Compares the durations as they are now with the cached maximum, so a special lengthened
        // since then is still waited for.
        delay = std::max(delay, info.duration);
    }
    ScheduleCompletion(delay, std::move(onCompleted));
}

void AnimatedObjectsController::ForceAnimateIn() {
    // Works on the list as it stands: a requested rebuild is neither carried out nor cleared here.
    for (const auto& part : animatedObjects) Existing(part)->ForceAnimateIn();
}

void AnimatedObjectsController::ForceAnimateOut() {
    for (const auto& part : animatedObjects) Existing(part)->ForceAnimateOut();
}

void AnimatedObjectsController::SetBeginStateImmediate(bool isNeedHardSavePosition) {
    // Rebuilding first lets newly found parts receive the flag too, before the next animation
    // starts.
    RebuildWhenFlagged();
    for (const auto& part : animatedObjects) Existing(part)->SetBeginStateImmediate(isNeedHardSavePosition);
    for (const SpecialAnimatedObjectInfo& info : specialAnimatedObjectInfos) {
        Existing(info.animatedObject)->SetBeginStateImmediate(isNeedHardSavePosition);
    }
}
