// The shapes of an analytics event: its parameter values, its ordered parameter list, the
// back-end flags of simple events, and the record kept of every event sent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/analytics/Analytics.h"

// One boxed parameter value: a 32-bit int, a float, a bool or a string.
using AnalyticsValue = Engine::AnalyticsValue;
// Parameter name to value, in the order the event lists them.
using AnalyticsParameters = Engine::AnalyticsParameters;

// The back-ends a simple event goes to (flags).
enum class AnalyticsType : int {
    None = 0,
    Engine = 1,
    Firebase = 2,
    AppsFlyer = 4,
    Tenjin = 8,
    Tapjoy = 16,
    Facebook = 32,
    DefaultGame = 3,
    DefaultAd = 12,
    All = 61,
};

// One event as it left the analytics door.
struct AnalyticsEvent {
    std::string name;
    // None for an event sent without parameters.
    std::optional<AnalyticsParameters> parameters;
    // The back-ends: DefaultGame for SendAnalytics, the given flags for simple events.
    AnalyticsType backEnds = AnalyticsType::DefaultGame;

    // The value of parameter `key`, or null.
    const AnalyticsValue* Find(const std::string& key) const {
        if (!parameters) return nullptr;
        for (const auto& [name_, value] : *parameters)
            if (name_ == key) return &value;
        return nullptr;
    }
};
