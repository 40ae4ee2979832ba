// Runs the waits of asynchronous loads as routines on one hidden host component that lives
// as long as its runtime, and calls a finish callback when each wait is over.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Component.h"

// The empty component that hosts the routines.
class AsyncOperationBehaviour : public Engine::MonoBehaviour {};

// Static routine runner for asset loads.
class AsyncOperationExtension {
public:
    static constexpr const char* HOST_NAME = "AsyncOperationExtensionCoroutine";

    // Waits, one frame at a time, until `operation` is done, then calls `finishCallback`
    // (when not null). An operation already done calls it at once. Without a runtime there is
    // no host: the operation's completion calls back and the handle is empty.
    static Engine::Coroutine StartCoroutine(Engine::AsyncOperation operation, std::function<void()> finishCallback);
    // Steps `routine` until it ends, then calls `finishCallback`.
    static Engine::Coroutine StartCoroutine(Engine::Routine routine, std::function<void()> finishCallback);
    // Stops a routine started here; nothing for an empty handle, an unknown one or a gone host.
    static void StopCoroutine(Engine::Coroutine routine);
    // Makes the host object (kept across scene loads) when no live host exists.
    static void Initialize();

    // The live host, or null.
    static AsyncOperationBehaviour* Host();
    // Routines started here that are still running (neither ended nor stopped).
    static const std::vector<Engine::Coroutine>& AllCoroutines();
};
