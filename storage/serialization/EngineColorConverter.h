// The object serializer's converter of the engine's colour: an object of the four members
// "r", "g", "b", "a", in this order, each a number (a double in BSON).
#pragma once

#include "storage/json/JsonConverter.h"

namespace Cairn {

// Writes and reads Engine::Color; a missing or non-numeric component fails the read.
class EngineColorConverter final : public JsonConverter {
public:
    void WriteJson(nlohmann::ordered_json& writer, const void* value, const ObjectSerializer& serializer) const override;
    void ReadJson(const nlohmann::ordered_json& reader, const std::type_info& type, void* value,
                  const ObjectSerializer& serializer) const override;
    // True only for Engine::Color itself.
    bool CanConvert(const std::type_info& type) const override;
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return true; }
};

} // namespace Cairn
