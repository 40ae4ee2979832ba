/*
 * Relays the activity's visibility reports as one event carrying the inverted flag. The event and
 * the subscribed flag share one per-runtime record, and Initialize makes the connection.
 */
#include "platform/activity/QKApplicationStateRegister.h"

#include "engine/runtime/ServiceState.h"
#include "platform/activity/QKActivity.h"

namespace {

struct StateRegisterState {
    Engine::Event<bool> onApplicationEnteredBackground;
    bool subscribed = false;
};

StateRegisterState& State() { return Engine::ServiceState<StateRegisterState>(); }

} // namespace

void QKApplicationStateRegister::Initialize() {
    StateRegisterState& state = State();
    if (state.subscribed) return;
    QKActivity::AddOnChangeVisibleState(&QKApplicationStateRegister::ApplicationChangedState);
    // Set only after the subscription went through: if AddOnChangeVisibleState throws, the flag
    // stays false.
    state.subscribed = true;
}

void QKApplicationStateRegister::ApplicationChangedState(bool visible) {
    Engine::Event<bool>& event = State().onApplicationEnteredBackground;
    if (event.HasSubscribers()) event.Invoke(!visible);
}

Engine::Event<bool>& QKApplicationStateRegister::OnApplicationEnteredBackground() {
    return State().onApplicationEnteredBackground;
}
