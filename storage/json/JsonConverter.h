// The converter protocol of the object serializer: a converter claims the types it handles
// and writes and reads their values through the serializer's JSON model, for BSON and JSON
// output alike.
#pragma once

#include <typeinfo>

#include <nlohmann/json.hpp>

namespace Cairn {

class ObjectSerializer;

// Base of every converter.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;

    // Writes the value at `value`, of a type CanConvert accepted, into `writer`.
    virtual void WriteJson(nlohmann::ordered_json& writer, const void* value, const ObjectSerializer& serializer) const = 0;
    // Fills the value at `value` (of `type`) from `reader`; throws on input it cannot take.
    virtual void ReadJson(const nlohmann::ordered_json& reader, const std::type_info& type, void* value,
                          const ObjectSerializer& serializer) const = 0;
    // Whether this converter handles values of `type`.
    virtual bool CanConvert(const std::type_info& type) const = 0;
    // False: values are read by the default rules.
    virtual bool CanRead() const { return true; }
    // False: values are written by the default rules.
    virtual bool CanWrite() const { return true; }
};

} // namespace Cairn
