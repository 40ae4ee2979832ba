// The engine's own analytics: custom events with their parameters in order. This build links
// no collector, so an event goes nowhere: it is handed to the listeners of OnCustomEvent
// (tests, the development log) and dropped. While analytics is disabled every event is dropped
// before the listeners see it.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// One parameter value: a 32-bit int, a float, a bool or a string.
using AnalyticsValue = std::variant<int, float, bool, std::string>;
// Parameter name to value, in the order the event lists them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    // On by default.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // A custom event without parameters.
    static void CustomEvent(const std::string& name);
    // A custom event with its parameters.
    static void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);

    // Raised with every event sent while enabled; the parameters are null for an event
    // without them.
    static Event<const std::string&, const AnalyticsParameters*>& OnCustomEvent();
};

} // namespace Engine
