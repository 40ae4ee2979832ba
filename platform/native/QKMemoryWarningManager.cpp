#include "platform/native/QKMemoryWarningManager.h"

#include "engine/runtime/ServiceState.h"

namespace {

struct MemoryWarningState {
    Engine::Event<> onMemoryWarning;
    bool initialized = false;
};

MemoryWarningState& State() { return Engine::ServiceState<MemoryWarningState>(); }

} // namespace

Engine::Event<>& QKMemoryWarningManager::OnMemoryWarning() { return State().onMemoryWarning; }

bool QKMemoryWarningManager::Initialized() { return State().initialized; }

void QKMemoryWarningManager::RegisterMemoryWarning(const Callback& callback) {
    MemoryWarningState& state = State();
    state.initialized = true;
    state.onMemoryWarning.Add(callback);
}

void QKMemoryWarningManager::UnregisterMemoryWarning(const Callback& callback) {
    MemoryWarningState& state = State();
    state.initialized = true;
    state.onMemoryWarning.Remove(callback);
}

void QKMemoryWarningManager::MemoryWarningCallback() { State().onMemoryWarning.Invoke(); }
