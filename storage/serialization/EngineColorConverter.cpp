/*
 * Turns a colour into a four-member JSON object and back, refusing input that is not an object or
 * that lacks a numeric component.
 */
#include "storage/serialization/EngineColorConverter.h"

#include "engine/math/Color.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

void EngineColorConverter::WriteJson(nlohmann::ordered_json& writer, const void* value, const ObjectSerializer&) const {
    const auto& color = *static_cast<const Engine::Color*>(value);
    writer = nlohmann::ordered_json::object();
    writer["r"] = ObjectSerializer::FloatAsJsonNumber(color.r);
    writer["g"] = ObjectSerializer::FloatAsJsonNumber(color.g);
    writer["b"] = ObjectSerializer::FloatAsJsonNumber(color.b);
    writer["a"] = ObjectSerializer::FloatAsJsonNumber(color.a);
}

void EngineColorConverter::ReadJson(const nlohmann::ordered_json& reader, const std::type_info&, void* value,
                                    const ObjectSerializer&) const {
    if (!reader.is_object()) throw SerializationException("A colour must be an object of \"r\", \"g\", \"b\" and \"a\".");
    auto component = [&reader](const char* name) {
        // Integers pass is_number too, so 1 reads as 1.0f, while null or the text "1" is refused.
        const auto found = reader.find(name);
        if (found == reader.end() || !found->is_number()) {
            throw SerializationException(std::string("A colour lacks the numeric member \"") + name + "\".");
        }
        return found->get<float>();
    };
    auto& color = *static_cast<Engine::Color*>(value);
    // All four lookups finish before the assignment, so a throw leaves the caller's colour
    // unchanged.
    color = Engine::Color(component("r"), component("g"), component("b"), component("a"));
}

// The exact type matters, because both methods cast the untyped pointer straight to Engine::Color.
bool EngineColorConverter::CanConvert(const std::type_info& type) const { return type == typeid(Engine::Color); }

} // namespace Cairn
