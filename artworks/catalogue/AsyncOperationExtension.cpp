#include "artworks/catalogue/AsyncOperationExtension.h"

#include <algorithm>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"

namespace {

// The current runtime's host behaviour and the routines started on it that still run.
struct OperationsState {
    Engine::Ref<AsyncOperationBehaviour> host;
    std::vector<Engine::Coroutine> started;
};

Engine::Ref<AsyncOperationBehaviour>& HostRef() { return Engine::ServiceState<OperationsState>().host; }

std::vector<Engine::Coroutine>& Started() { return Engine::ServiceState<OperationsState>().started; }

Engine::Routine WaitForOperation(Engine::AsyncOperation operation, std::function<void()> finishCallback) {
    co_await operation;
    if (finishCallback) finishCallback();
}

Engine::Routine StepRoutine(Engine::Routine inner, std::function<void()> finishCallback) {
    co_await std::move(inner);
    if (finishCallback) finishCallback();
}

// What a started routine knows of itself: its handle once the start has returned, and
// whether it has already ended (its first step runs inside the start).
struct RunRecord {
    Engine::Coroutine handle;
    bool ended = false;
};

// Runs `inner`, then takes its own handle off the list, so the list holds only routines
// still running.
Engine::Routine Tracked(Engine::Routine inner, std::shared_ptr<RunRecord> record) {
    co_await std::move(inner);
    record->ended = true;
    if (!record->handle) co_return;
    auto& started = Started();
    const auto it = std::find(started.begin(), started.end(), record->handle);
    if (it != started.end()) started.erase(it);
}

Engine::Coroutine Run(Engine::Routine routine) {
    AsyncOperationExtension::Initialize();
    AsyncOperationBehaviour* host = AsyncOperationExtension::Host();
    if (!host) return {};
    auto record = std::make_shared<RunRecord>();
    const Engine::Coroutine started = host->StartCoroutine(Tracked(std::move(routine), record));
    record->handle = started;
    if (started && !record->ended) Started().push_back(started);
    return started;
}

} // namespace

AsyncOperationBehaviour* AsyncOperationExtension::Host() { return HostRef().Get(); }

const std::vector<Engine::Coroutine>& AsyncOperationExtension::AllCoroutines() { return Started(); }

void AsyncOperationExtension::Initialize() {
    if (HostRef()) return;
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
    const auto it = std::find(started.begin(), started.end(), routine);
    if (it == started.end()) return;
    started.erase(it);
    host->StopCoroutine(routine);
}
