// The shared base of the BSON and JSON serializers: optional object-serializer settings and
// the making of the object serializer every call works with.
#pragma once

#include <memory>

#include "storage/serialization/JsonSerializerSettings.h"
#include "storage/serialization/ObjectSerializer.h"

namespace Cairn {

// Base of ObjectBsonSerializer and ObjectJsonSerializer.
class ObjectJsonSerializerBase {
public:
    // Settings of the object serializer; none by default.
    std::shared_ptr<JsonSerializerSettings> SerializerSettings;

    ObjectJsonSerializerBase() = default;
    explicit ObjectJsonSerializerBase(std::shared_ptr<JsonSerializerSettings> settings)
        : SerializerSettings(std::move(settings)) {}
    virtual ~ObjectJsonSerializerBase() = default;

    // An object serializer of `settings`, else SerializerSettings, else empty settings, with
    // an EngineColorConverter after their converters and the global defaults after that.
    // The settings object itself is left as it is, so repeated calls do not pile up
    // converters in it.
    virtual ObjectSerializer CreateDefaultSerializer(const JsonSerializerSettings* settings) const;
};

} // namespace Cairn
