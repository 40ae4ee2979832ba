#include "platform/location/QKEeaLocationManager.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "common/helpers/CustomDebug.h"
#include "engine/core/Event.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/privacy/QKPrivacySettings.h"

namespace {

// The callers waiting for the running request, and the request's deadline.
struct EeaRequestState {
    std::vector<QKEeaLocationManager::Callback> requestCallbacks;
    bool isRequestAvailable = true;
    // Numbers the Java requests; an answer counts only for the request still running.
    std::uint64_t runningRequest = 0;
    float secondsWaited = 0.0f;
    float secondsAllowed = 0.0f;
    bool deadlineHooked = false;
};

EeaRequestState& RequestState() { return Engine::ServiceState<EeaRequestState>(); }

void WatchDeadline(bool watch);

void DeadlineTick() {
    EeaRequestState& state = RequestState();
    if (state.isRequestAvailable) {
        WatchDeadline(false);
        return;
    }
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime) return;
    state.secondsWaited += runtime->TimeData().unscaledDeltaTime;
    if (state.secondsWaited < state.secondsAllowed) return;
    CustomDebug::LogWarningFormat("QKEeaLocationManager: no EEA answer within {0} s; answering in the EEA or unknown",
                                  state.secondsAllowed);
    // A late answer to the request given up finds another number running, or none.
    ++state.runningRequest;
    QKEeaLocationManager::LocationReceived(true);
}

// The deadline steps in the runtime's early-frame hook only while a request runs.
void WatchDeadline(bool watch) {
    EeaRequestState& state = RequestState();
    if (state.deadlineHooked == watch) return;
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime) return;
    auto hook = Engine::Delegate<void()>::Keyed(&state, [] { DeadlineTick(); });
    if (watch)
        runtime->EarlyFrame().Add(hook);
    else
        runtime->EarlyFrame().Remove(hook);
    state.deadlineHooked = watch;
}

// The wait allowed for one request: the settings' longest wait (never below 0) and the margin.
float SecondsAllowed(float longestWait) {
    if (!std::isfinite(longestWait) || longestWait < 0.0f) longestWait = 0.0f;
    return longestWait + QKEeaLocationManager::RESPONSE_MARGIN_SECONDS;
}

} // namespace

void QKEeaLocationManager::RequestIsEeaLocation(Callback callback) {
    EeaRequestState& state = RequestState();
    state.requestCallbacks.push_back(std::move(callback));
    if (!state.isRequestAvailable) return;

    state.isRequestAvailable = false;
    const std::uint64_t request = ++state.runningRequest;
    const QKPrivacySettings* settings = QKPrivacySettings::Instance();
    const float longestWait = settings->MaxSecondsBeforeEeaLocationResponse();
    state.secondsWaited = 0.0f;
    state.secondsAllowed = SecondsAllowed(longestWait);
    WatchDeadline(true);

    auto proxy = QKAndroidJavaCallback::ProxyCallback(
        [request](bool result) {
            if (RequestState().isRequestAvailable || RequestState().runningRequest != request) {
                CustomDebug::LogWarning("QKEeaLocationManager: an EEA answer came after its request was given up; ignored");
                return;
            }
            LocationReceived(result);
        },
        -1.0f);
    try {
        CallStatic(METHOD_REQUEST_LOCATION, {Engine::JavaValue(settings->PublisherId()), longestWait, proxy});
    } catch (const Engine::AndroidJavaException& error) {
        CustomDebug::LogWarning(std::string("QKEeaLocationManager: the EEA request failed: ") + error.what());
    }
}

void QKEeaLocationManager::LocationReceived(bool result) {
    EeaRequestState& state = RequestState();
    // The list may grow while a callback runs: each step re-reads it and calls a copy.
    for (std::size_t i = 0; i < state.requestCallbacks.size(); ++i) {
        Callback callback = state.requestCallbacks[i];
        if (!callback) continue;
        try {
            callback(result);
        } catch (const std::exception& error) {
            CustomDebug::LogError(std::string("QKEeaLocationManager: an EEA callback failed: ") + error.what());
        }
    }
    state.requestCallbacks.clear();
    state.isRequestAvailable = true;
    WatchDeadline(false);
}

bool QKEeaLocationManager::IsLocationInEeaOrUnknown() { return CallStatic<bool>(METHOD_IS_LOCATION_IN_EEA_OR_UKNOWN); }

bool QKEeaLocationManager::IsLocationReceived() { return CallStatic<bool>(METHOD_IS_LOCATION_RECEIVED); }

bool QKEeaLocationManager::IsRequestAvailable() { return RequestState().isRequestAvailable; }
