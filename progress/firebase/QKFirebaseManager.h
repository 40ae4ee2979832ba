// The static wrapper of the Firebase Analytics and Remote Config SDKs that the native plugin
// set carries: it takes the consent answer, starts the SDKs with the remote-config cache time
// and defaults, logs events, sets user properties and the current screen, fetches the
// analytics instance id and reads remote-config values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "platform/firebase/FirebaseParameterText.h"
#include "progress/AnalyticsEvent.h"

// The outcome of a remote-config fetch, as the Java side numbers it.
enum class RemoteConfigFetchStatus : std::int32_t {
    NoFetchYet = 0,
    Success = 1,
    Failure = 2,
    Throttled = 3,
};

// The wrapper of "com.trandle.QKFirebaseManager.QKFirebaseManager". Static; its state and
// events live per runtime. Main thread only. Java errors reach the caller.
class QKFirebaseManager : public QKAndroidJavaSingletone<QKFirebaseManager> {
public:
    static constexpr const char* METHOD_INIT = "QKFirebaseInit";
    static constexpr const char* METHOD_SET_CONSENT = "QKFirebaseSetUserConsent";
    static constexpr const char* METHOD_FETCH_INSTANCE_ID = "QKFirebaseFetchInstanceId";
    static constexpr const char* METHOD_LOG_EVENT = "QKFirebaseLogEvent";
    static constexpr const char* METHOD_LOG_EVENT_INT = "QKFirebaseLogEventInt";
    static constexpr const char* METHOD_LOG_EVENT_PARAMS = "QKFirebaseLogEventParams";
    static constexpr const char* METHOD_FETCH_INT = "QKFirebaseGetRemoteConfigInt";
    static constexpr const char* METHOD_FETCH_FLOAT = "QKFirebaseGetRemoteConfigFloat";
    static constexpr const char* METHOD_FETCH_BOOL = "QKFirebaseFetchRemoteConfigBool";
    static constexpr const char* METHOD_FETCH_STRING = "QKFirebaseFetchRemoteConfigString";
    // A byte-array read the plugin set offers; nothing calls it.
    static constexpr const char* METHOD_FETCH_BYTE_ARRAY = "QKFirebaseFetchRemoteConfigByteArray";
    static constexpr const char* METHOD_SET_USER_PROPERTY = "QKFirebaseSetUserProperty";
    static constexpr const char* METHOD_SET_CURRENT_SCREEN = "QKFirebaseSetCurrentScreen";

    static constexpr const char* CONSENT_MISSING_ERROR = "You should call SetUserConsent method before Initialize!";

    QKFirebaseManager() = delete;

    // Passes the flag to the Java side, then records that an answer was given.
    static void SetUserConsent(bool flag);

    // Without a recorded consent answer: CONSENT_MISSING_ERROR in the engine's error log and
    // the application quits; nothing is sent. Else "QKFirebaseInit" with the settings' cache
    // time (long), false, a proxy (int) for RemoteConfigDidFetch, the number of defaults
    // (int) and their keys and values (String[] each, in the settings' order), then
    // IsInitialized becomes true. Every call reaches the Java side; OnInitialize is raised
    // only by the first one.
    static void Initialize();

    // Keeps `callback` as the pending instance-id request (replacing one), then asks the Java
    // side with a new proxy (string) for InstanceIdReceived.
    static void FetchInstanceId(std::function<void(std::string)> callback);

    // A plain event.
    static void LogEvent(const std::string& name);
    // An event with parameters, sent as their text (QKFirebase::WriteParameterText), in the
    // order given.
    static void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
    // An event with one int.
    static void LogEvent(const std::string& name, std::int32_t value);

    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetScreenName(const std::string& screenName, const std::string& screenClass);

    // Remote-config values of `key`; the Java side answers a key's default until a fetch
    // succeeded.
    static std::int32_t GetRemoteSettingsInt(const std::string& key);
    static float GetRemoteSettingsFloat(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);

    // The Java side's fetch result: marks that one arrived, then raises
    // OnRemoteConfigDidFetch with it.
    static void RemoteConfigDidFetch(std::int32_t status);
    // The Java side's instance id: handed to the pending request, which stays set.
    static void InstanceIdReceived(const std::string& id);

    static bool IsInitialized();
    static bool IsRemoteConfigDidFetched();

    static Engine::Event<RemoteConfigFetchStatus>& OnRemoteConfigDidFetch();
    static Engine::Event<>& OnInitialize();
};

// The game's analytics parameters are the parameter text's own list, so an event's
// parameters are written without a copy.
static_assert(std::is_same_v<AnalyticsParameters, QKFirebase::Parameters>);
