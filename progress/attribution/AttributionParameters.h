// The string parameters of an attribution or social SDK event, and how they cross to the Java
// side: a count and two parallel String[] of keys and values.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/java/JavaValue.h"

// Parameter name to value, in the order the event lists them.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

// The three Java arguments of the parameters: count (int), keys and values (String[]), both
// in the parameters' order. Without parameters the count is 0 and both arrays are null; empty
// parameters give 0 and two empty arrays.
inline std::vector<Engine::JavaValue> AttributionParameterArgs(const std::optional<AttributionParameters>& parameters) {
    if (!parameters) return {0, nullptr, nullptr};
    std::vector<std::optional<std::string>> keys, values;
    keys.reserve(parameters->size());
    values.reserve(parameters->size());
    for (const auto& [key, value] : *parameters) {
        keys.emplace_back(key);
        values.emplace_back(value);
    }
    return {static_cast<int>(parameters->size()), Engine::JavaValue(std::move(keys)), Engine::JavaValue(std::move(values))};
}
