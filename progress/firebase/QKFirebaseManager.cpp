/*
 * Forwards analytics and remote-config calls to the Java side and keeps flags, events and the
 * pending instance-id callback in one FirebaseState. SetUserConsent comes first, then Initialize,
 * which sends the default values and a proxy for the fetch result. Answers return through
 * RemoteConfigDidFetch and InstanceIdReceived, which pass them on to subscribers or to the stored
 * callback. The event, property and value methods call straight through without checking that
 * Initialize ran.
 */
#include "progress/firebase/QKFirebaseManager.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "progress/firebase/QKFirebaseSettings.h"

namespace {

// Callbacks of the Java side are delivered within its call.
constexpr float IMMEDIATE = -1.0f;

struct FirebaseState {
    Engine::Event<RemoteConfigFetchStatus> onRemoteConfigDidFetch;
    Engine::Event<> onInitialize;
    std::function<void(std::string)> instanceIdCallback;
    // Tells that a fetch result arrived, not that it succeeded.
    bool isRemoteConfigDidFetched = false;
    bool isInitialized = false;
    bool isConsentSpecified = false;
};

FirebaseState& Firebase() { return Engine::ServiceState<FirebaseState>(); }

void SetIsInitialized(bool value) {
    FirebaseState& state = Firebase();
    // Only the change from false to true raises the event. The flag is set before Invoke, so a
    // subscriber sees IsInitialized as true, and one that calls Initialize again does not raise
    // the event a second time.
    const bool raised = value && !state.isInitialized;
    state.isInitialized = value;
    if (raised && state.onInitialize.HasSubscribers()) state.onInitialize.Invoke();
}

} // namespace

void QKFirebaseManager::SetUserConsent(bool flag) {
    CallStatic(METHOD_SET_CONSENT, {flag});
    // Recorded after the Java call, so if that throws, Initialize still treats the answer as
    // missing.
    Firebase().isConsentSpecified = true;
}

void QKFirebaseManager::Initialize() {
    if (!Firebase().isConsentSpecified) {
        Engine::Debug::LogError(CONSENT_MISSING_ERROR);
        Engine::Application::Quit();
        return;
    }
    const std::vector<DefaultValueStruct>& defaults = QKFirebaseSettings::DefaultValues();
    std::vector<std::string> keys;
    std::vector<std::string> values;
    keys.reserve(defaults.size());
    values.reserve(defaults.size());
    // Keys and values are parallel arrays: entry i of one belongs to entry i of the other, and the
    // count sent below covers both. Defaults a=1 and b=2 become 2, {a, b}, {1, 2}.
    for (const DefaultValueStruct& entry : defaults) {
        keys.push_back(entry.key);
        values.push_back(entry.value);
    }
    auto fetched = QKAndroidJavaCallback::ProxyCallback([](int status) { RemoteConfigDidFetch(status); }, IMMEDIATE);
    CallStatic(METHOD_INIT, {static_cast<long long>(QKFirebaseSettings::CacheExpiration()), false, fetched,
                             static_cast<int>(keys.size()), keys, values});
    // Reached only when the Java call did not throw. A fetch result delivered during that call is
    // raised before OnInitialize.
    SetIsInitialized(true);
}

void QKFirebaseManager::FetchInstanceId(std::function<void(std::string)> callback) {
    // Stored before the call because the id may arrive within it. There is one slot: if B is
    // requested before the answer to A arrives, both ids go to B.
    Firebase().instanceIdCallback = std::move(callback);
    CallStatic(METHOD_FETCH_INSTANCE_ID,
               {QKAndroidJavaCallback::ProxyCallback([](std::string id) { InstanceIdReceived(id); }, IMMEDIATE)});
}

void QKFirebaseManager::LogEvent(const std::string& name) { CallStatic(METHOD_LOG_EVENT, {name}); }

void QKFirebaseManager::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    CallStatic(METHOD_LOG_EVENT_PARAMS, {name, QKFirebase::WriteParameterText(parameters)});
}

void QKFirebaseManager::LogEvent(const std::string& name, std::int32_t value) {
    CallStatic(METHOD_LOG_EVENT_INT, {name, static_cast<int>(value)});
}

void QKFirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
    CallStatic(METHOD_SET_USER_PROPERTY, {name, value});
}

void QKFirebaseManager::SetScreenName(const std::string& screenName, const std::string& screenClass) {
    CallStatic(METHOD_SET_CURRENT_SCREEN, {screenName, screenClass});
}

std::int32_t QKFirebaseManager::GetRemoteSettingsInt(const std::string& key) { return CallStatic<int>(METHOD_FETCH_INT, {key}); }

float QKFirebaseManager::GetRemoteSettingsFloat(const std::string& key) { return CallStatic<float>(METHOD_FETCH_FLOAT, {key}); }

bool QKFirebaseManager::GetRemoteSettingsBool(const std::string& key) { return CallStatic<bool>(METHOD_FETCH_BOOL, {key}); }

std::string QKFirebaseManager::GetRemoteSettingsString(const std::string& key) {
    return CallStatic<std::string>(METHOD_FETCH_STRING, {key});
}

void QKFirebaseManager::RemoteConfigDidFetch(std::int32_t status) {
    FirebaseState& state = Firebase();
    // Set for every status, so Failure (2) marks the fetch as arrived just as Success (1) does;
    // subscribers tell them apart by the value. A number outside the enum passes through the cast
    // unchanged.
    state.isRemoteConfigDidFetched = true;
    if (state.onRemoteConfigDidFetch.HasSubscribers())
        state.onRemoteConfigDidFetch.Invoke(static_cast<RemoteConfigFetchStatus>(status));
}

void QKFirebaseManager::InstanceIdReceived(const std::string& id) {
    // A copy: the callback may ask again and replace itself.
    const std::function<void(std::string)> callback = Firebase().instanceIdCallback;
    // With no callback stored, the id is dropped.
    if (callback) callback(id);
}

bool QKFirebaseManager::IsInitialized() { return Firebase().isInitialized; }

bool QKFirebaseManager::IsRemoteConfigDidFetched() { return Firebase().isRemoteConfigDidFetched; }

// Both event getters return the live event in the shared state, so subscribing through the
// reference is what the handlers above see.
Engine::Event<RemoteConfigFetchStatus>& QKFirebaseManager::OnRemoteConfigDidFetch() { return Firebase().onRemoteConfigDidFetch; }

Engine::Event<>& QKFirebaseManager::OnInitialize() { return Firebase().onInitialize; }
