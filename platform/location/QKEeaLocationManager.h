// Whether the device is in the European Economic Area, asked of the plugin set's EEA class:
// callers that ask while a request runs share it and are answered in the order they asked.
// The game never waits for ever: a request the Java side leaves unanswered is answered "in
// the EEA or unknown" once its longest wait and a margin have passed.
#pragma once

#include <functional>

#include "platform/bridge/QKAndroidJavaSingletone.h"

// The EEA request wrapper; static, main thread only. Its state lives with the runtime.
class QKEeaLocationManager : public QKAndroidJavaSingletone<QKEeaLocationManager> {
public:
    static constexpr const char* METHOD_REQUEST_LOCATION = "QKEEALocationManagerRequestLocation";
    static constexpr const char* METHOD_IS_LOCATION_IN_EEA_OR_UKNOWN = "QKEEALocationManagerIsLocationInEEAOrUknown";
    static constexpr const char* METHOD_IS_LOCATION_RECEIVED = "QKEEALocationManagerIsLocationReceived";
    // Added to the privacy settings' longest wait before a running request is given up: the
    // Java side counts its wait from its own start, and its answer still has to reach the
    // main loop.
    static constexpr float RESPONSE_MARGIN_SECONDS = 1.0f;

    using Callback = std::function<void(bool)>;

    // Answers `callback` with true when the device is in the EEA or its location cannot be
    // told, else false; never inside this call unless the Java side answers inside it. With
    // a request running, the callback waits for that request's answer; otherwise a request
    // starts: Java "QKEEALocationManagerRequestLocation" (publisher id or null, the longest
    // wait in seconds, a proxy of kind (bool) delivered at once). When no answer has come
    // QKPrivacySettings::MaxSecondsBeforeEeaLocationResponse + RESPONSE_MARGIN_SECONDS seconds
    // of unscaled time after the request started (counted on the main loop, from the next
    // frame), the waiting callers get true and a later answer to that request is ignored; the
    // next call starts a new request. A Java call that fails is logged and left to that
    // deadline. An empty callback is kept and skipped.
    static void RequestIsEeaLocation(Callback callback);

    // Delivers `result` to the waiting callers: by index from the first, re-reading the
    // list's length before each step, so a caller that asks again during the delivery is
    // answered in the same pass without a new request; empty entries are skipped and a
    // callback that throws is logged without stopping the others. Then the list is emptied
    // and the next call starts a new request.
    static void LocationReceived(bool result);

    // Java "QKEEALocationManagerIsLocationInEEAOrUknown" and
    // "QKEEALocationManagerIsLocationReceived", without arguments. Errors of the Java side
    // reach the caller as Engine::AndroidJavaException.
    static bool IsLocationInEeaOrUnknown();
    static bool IsLocationReceived();

    // Whether no request is running (the next call starts one).
    static bool IsRequestAvailable();
};
