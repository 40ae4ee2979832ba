// The server-time check: asks the time service for the current UTC time and compares it with
// the device clock, to notice a device clock moved forward. The result is the statistics
// manager's time state and cheated span, and a stored estimate of the true UTC time. The
// game's own "now" stays the device's local clock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/time/DateTime.h"

// What the last server-time check found.
enum class TimeState : int {
    None = 0,
    Normal = 1,
    Cheated = 2,
    Undefined = 3,
};

// What a reply body of the time service says.
struct ServerTimeReply {
    enum class Kind {
        // One JSON string in TIME_FORMAT: `time` holds it, converted to local time.
        Time,
        // The JSON null: the service has no time to give.
        Null,
        // Anything else: not JSON, another JSON value, or a string not in TIME_FORMAT.
        Malformed,
    };
    Kind kind = Kind::Malformed;
    Engine::DateTime time;
};

// A plain object owned by the statistics manager; it keeps no state between checks.
class TimeChecker {
public:
    // The path and query appended to the settings' base address; the app version follows.
    static constexpr const char* SERVER_URL = "/v1/info/time?build=";
    // The service's UTC time; 'Z' marks it as UTC.
    static constexpr const char* TIME_FORMAT = "yyyy-MM-ddTHH:mm:ss.fffZ";
    // The Firebase user property set on a device found cheating, and its value.
    static constexpr const char* CHEATERS_USER_PROPERTY = "cheaters";
    static constexpr const char* CHEATERS_USER_PROPERTY_VALUE = "true";

    // One check, as a routine the caller runs on a component of its own: a GET of
    // ServerUrl(), then the statistics manager's CheatedTime (a time) or Undefined (a
    // request error, a time-out or the JSON null), and the stored last real UTC date on a
    // time. A malformed body changes nothing. With no base address set there is no request
    // and the state is Undefined at once. `callback` (may be empty) is called at the end of
    // every check. Checks may run side by side; the last to finish decides.
    Engine::Routine CheckServerTime(std::function<void()> callback);

    // The local time now, whatever the checks found.
    static Engine::DateTime CurrentTime();
    // The corrected UTC time of the last successful check (the smallest date before one).
    static Engine::DateTime LastRealUtcDate();

    // The request address: `baseAddress` (trailing slashes dropped) + SERVER_URL + `version`,
    // the version percent-encoded so that no character of it changes the request. Empty when
    // `baseAddress` is empty: no service is configured.
    static std::string ServerUrl(const std::string& baseAddress, std::string_view version);
    // Reads a reply body. Pure: never throws, touches nothing.
    static ServerTimeReply ParseServerTimeBody(std::string_view body);
};
