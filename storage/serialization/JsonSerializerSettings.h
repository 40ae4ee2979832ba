// The settings an object serializer is made from: its converters, asked in list order.
// A process-wide settings object holds the global defaults every serializer adds.
#pragma once

#include <memory>
#include <vector>

#include "storage/json/JsonConverter.h"

namespace Cairn {

// Converters of one object serializer.
struct JsonSerializerSettings {
    std::vector<std::shared_ptr<const JsonConverter>> Converters;

    // The global defaults: asked after a serializer's own settings. Empty unless a caller
    // adds to it at start-up (main thread only).
    static JsonSerializerSettings& GlobalDefaults() {
        static JsonSerializerSettings defaults;
        return defaults;
    }
};

} // namespace Cairn
