// The settings asset of the server-time check: where the time service is and how long one
// check may wait for it. The shipped asset names no service, so the game asks nobody until
// one is configured.
#pragma once

#include <string>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// The asset "TimeCheckerSettings"; these defaults stand when it is missing. Main thread only.
class TimeCheckerSettings : public ScriptableSingleton<TimeCheckerSettings> {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT_SECONDS = 5;
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 10;

    // The time service's base address (https, no trailing path), e.g.
    // "https://time.example.com"; empty: no service, every check answers Undefined.
    std::string baseAddress;
    // How long a check may take to connect, and in all, in seconds; values below 1 use the
    // defaults, so a check never waits without end.
    int connectTimeoutSeconds = DEFAULT_CONNECT_TIMEOUT_SECONDS;
    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;

    // The time-outs with the defaults in place of values below 1.
    int ConnectTimeoutSeconds() const { return connectTimeoutSeconds >= 1 ? connectTimeoutSeconds : DEFAULT_CONNECT_TIMEOUT_SECONDS; }
    int TimeoutSeconds() const { return timeoutSeconds >= 1 ? timeoutSeconds : DEFAULT_TIMEOUT_SECONDS; }

    void Describe(Engine::FieldVisitor& v) override;
};
