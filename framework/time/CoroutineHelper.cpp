/*
 * Drives a CoroutineExecutor to its end, either in one blocking loop or in slices spread over
 * frames by an engine routine.
 */
#include "framework/time/CoroutineHelper.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "framework/time/CoroutineExecutor.h"

namespace Cairn {

void CoroutineHelper::ExecuteCoroutineSynchronously(EnumeratorPtr coroutine) {
    CoroutineExecutor executor(std::move(coroutine));
    // A routine that never ends keeps this loop from returning.
    while (executor.MoveNext()) {
    }
}

Engine::Coroutine CoroutineHelper::StartCoroutine(Engine::MonoBehaviour* target, EnumeratorPtr coroutine,
                                                  float executionTimeThreshold) {
    if (!target) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return target->StartCoroutine(CoroutineWithTimeThreshold(std::move(coroutine), executionTimeThreshold));
}

Engine::Routine CoroutineHelper::CoroutineWithTimeThreshold(EnumeratorPtr coroutine, float executionTimeThreshold) {
    CoroutineExecutor executor(std::move(coroutine));
    double sliceStart = Engine::Time::RealtimeSinceStartup();
    while (executor.MoveNext()) {
        // Checked after a step, so one long step can overrun the budget: at 0.01 with steps of
        // 0.004 seconds, the wait follows the third.
        if (Engine::Time::RealtimeSinceStartup() - sliceStart >= executionTimeThreshold) {
            co_await Engine::NextFrame();
            // Restarted after the wait, so time between frames is not charged.
            sliceStart = Engine::Time::RealtimeSinceStartup();
        }
    }
}

} // namespace Cairn
