// Running a nest of step-wise routines either completely within one call, or time-sliced
// on an engine routine: as many steps per frame as fit into a budget of real time.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/time/Enumerator.h"

namespace Cairn {

// Static helpers over CoroutineExecutor. Values the routines hand back (waits of any kind)
// are not waited for; only sub-routines are followed.
class CoroutineHelper {
public:
    CoroutineHelper() = delete;

    // Steps the whole nest to its end inside this call. An exception of a routine reaches
    // the caller. A null routine does nothing.
    static void ExecuteCoroutineSynchronously(EnumeratorPtr coroutine);

    // Starts CoroutineWithTimeThreshold on `target` and returns the engine's handle (empty,
    // as the engine answers, when the target's object is inactive). Throws
    // Engine::NullReferenceException for a null target.
    static Engine::Coroutine StartCoroutine(Engine::MonoBehaviour* target, EnumeratorPtr coroutine, float executionTimeThreshold);

    // The time-sliced routine: steps the nest again and again; once at least
    // `executionTimeThreshold` seconds of real time (unaffected by the time scale) have
    // passed since the frame's first step, it waits for the next frame. A threshold of 0
    // gives one step per frame. An exception of a routine ends it (the engine logs it).
    static Engine::Routine CoroutineWithTimeThreshold(EnumeratorPtr coroutine, float executionTimeThreshold);
};

} // namespace Cairn
