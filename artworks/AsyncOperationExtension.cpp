/*
 * Runs engine operations and routines on one kept host object and calls back when they finish.
 * Both StartCoroutine overloads wrap their work in a routine that awaits it and then calls back;
 * Run makes sure the host exists, starts the wrapper there and lists its handle. StopCoroutine
 * acts only on handles in that list.
 */
#include "artworks/AsyncOperationExtension.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

Engine::Ref<AsyncOperationBehaviour>& HostRef() {
    static Engine::Ref<AsyncOperationBehaviour> host;
    return host;
}

std::vector<Engine::Coroutine>& Started() {
    static std::vector<Engine::Coroutine> started;
    return started;
}

Engine::Routine WaitForOperation(Engine::AsyncOperation operation, std::function<void()> finishCallback) {
    co_await operation;
    if (finishCallback) finishCallback();
}

// The callback is part of the wrapper, so the returned handle covers both the inner routine and
// its callback.
Engine::Routine StepRoutine(Engine::Routine inner, std::function<void()> finishCallback) {
    co_await std::move(inner);
    if (finishCallback) finishCallback();
}

Engine::Coroutine Run(Engine::Routine routine) {
    AsyncOperationExtension::Initialize();
    AsyncOperationBehaviour* host = AsyncOperationExtension::Host();
    // Without a host the routine is not started and the caller gets an empty handle.
    if (!host) return {};
    const Engine::Coroutine started = host->StartCoroutine(std::move(routine));
    if (started) Started().push_back(started);
    return started;
}

} // namespace

AsyncOperationBehaviour* AsyncOperationExtension::Host() { return HostRef().Get(); }

const std::vector<Engine::Coroutine>& AsyncOperationExtension::AllCoroutines() { return Started(); }

void AsyncOperationExtension::Initialize() {
    if (HostRef()) return;
    // No live host means none was made yet or the last one was destroyed; handles listed for it
    // are of no use to a new host and are dropped.
    Started().clear();
    if (!Engine::Runtime::Instance()) return;
    Engine::GameObject* object = Engine::GameObject::Create(HOST_NAME);
    Engine::Object::DontDestroyOnLoad(object);
    HostRef() = object->AddComponent<AsyncOperationBehaviour>();
}

Engine::Coroutine AsyncOperationExtension::StartCoroutine(Engine::AsyncOperation operation,
                                                          std::function<void()> finishCallback) {
    Initialize();
    if (!Host()) {
        // No runtime to host routines: the operation's own completion calls back instead.
        operation.OnCompleted([finishCallback = std::move(finishCallback)](Engine::AsyncOperation) {
            if (finishCallback) finishCallback();
        });
        return {};
    }
    return Run(WaitForOperation(std::move(operation), std::move(finishCallback)));
}

Engine::Coroutine AsyncOperationExtension::StartCoroutine(Engine::Routine routine, std::function<void()> finishCallback) {
    return Run(StepRoutine(std::move(routine), std::move(finishCallback)));
}

void AsyncOperationExtension::StopCoroutine(Engine::Coroutine routine) {
    AsyncOperationBehaviour* host = Host();
    if (!routine || !host) return;
    auto& started = Started();
    // A handle that was not started here, or was already stopped, is left alone.
    const auto it = std::find(started.begin(), started.end(), routine);
    if (it == started.end()) return;
    started.erase(it);
    host->StopCoroutine(routine);
}
