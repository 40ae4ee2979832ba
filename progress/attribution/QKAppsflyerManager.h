// The AppsFlyer attribution SDK through the native plugin set: the consent answer, the start,
// rich events and the SDK's user id.
#pragma once

#include <optional>
#include <string>

#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "progress/attribution/AttributionParameters.h"

// The wrapper of "com.trandle.QKAppsflyerManager.QKAppsflyerManager"; static, main thread
// only. Java errors reach the caller.
class QKAppsflyerManager : public QKAndroidJavaSingletone<QKAppsflyerManager> {
public:
    static constexpr const char* METHOD_INIT = "QKAppsflyerInit";
    static constexpr const char* METHOD_SET_CONSENT = "QKAppsflyerSetUserConsent";
    static constexpr const char* METHOD_LOG_RICH_EVENT = "QKAppsflyerLogRichEvent";
    static constexpr const char* METHOD_GET_USER_ID = "QKAppsflyerGetUserID";
    // The one parameter LogEvent sends.
    static constexpr const char* EVENT_VALUE_PARAMETER = "af_param_1";

    QKAppsflyerManager() = delete;

    // Passes the player's answer to the SDK and records that one was given.
    static void SetUserConsent(bool consent);
    // Whether SetUserConsent was called in this run.
    static bool IsConsentSpecified();

    // Starts the SDK with the settings' developer key (as a secret) and debug switch. Without
    // a consent answer it writes "You should call SetUserConsent method before Initialize!"
    // to the error log, quits the application and calls nothing. A second call starts again.
    static void Initialize();

    // A rich event with the one parameter "af_param_1" = value ("" for none).
    static void LogEvent(const std::string& eventName, const std::optional<std::string>& value);
    // The event with its parameters as a count and two String[] (see AttributionParameterArgs).
    static void LogRichEvent(const std::string& eventName, const std::optional<AttributionParameters>& parameters);

    // The SDK's id of this install ("" when the Java side answers null).
    static std::string QKAppsFlyerGetAppsFlyerUID();
};
