// The object serializer behind the storages' serializers: it writes an object's members
// (see MemberVisitor.h) as one BSON document through libbson, so that int32, int64 and
// UTC date-times keep the declared types, or as JSON through nlohmann's ordered tree, so
// that members keep their order; and it reads either back into an object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/serialization/DataType.h"
#include "storage/serialization/JsonSerializerSettings.h"
#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// Converts objects to and from BSON bytes, JSON trees and JSON text. Holds only its
// converter list; cheap to make. Every failure throws: SerializationException for input
// that does not fit and values it cannot write.
class ObjectSerializer {
public:
    explicit ObjectSerializer(std::vector<std::shared_ptr<const JsonConverter>> converters = {});
    // A serializer of `settings` (may be null) followed by the global defaults.
    static ObjectSerializer FromSettings(const JsonSerializerSettings* settings);

    // The first converter that takes `type`, or null.
    const JsonConverter* FindConverter(const std::type_info& type) const;
    const std::vector<std::shared_ptr<const JsonConverter>>& Converters() const { return _converters; }

    // --- BSON: the value must be an object (a BSON document has an object at its root) ---
    template <class T>
    std::vector<std::uint8_t> ToBson(const T& value) const {
        return WriteBson([&value](MemberVisitor& v) { v.Value(const_cast<T&>(value)); });
    }
    template <class T>
    void FromBson(std::span<const std::uint8_t> bytes, T& value) const {
        ReadBson(bytes, [&value](MemberVisitor& v) { v.Value(value); });
    }
    // A new object of `type` filled from the document.
    std::shared_ptr<ISerializableObject> FromBson(std::span<const std::uint8_t> bytes, const DataType& type) const;

    // --- JSON trees and text (RFC 8259, UTF-8, no indentation) ---
    template <class T>
    nlohmann::ordered_json ToJsonTree(const T& value) const {
        return WriteJson([&value](MemberVisitor& v) { v.Value(const_cast<T&>(value)); });
    }
    template <class T>
    void FromJsonTree(const nlohmann::ordered_json& tree, T& value) const {
        ReadJson(tree, [&value](MemberVisitor& v) { v.Value(value); });
    }
    template <class T>
    std::string ToJsonText(const T& value) const {
        return Dump(ToJsonTree(value));
    }
    template <class T>
    void FromJsonText(std::string_view text, T& value) const {
        FromJsonTree(Parse(text), value);
    }
    std::shared_ptr<ISerializableObject> FromJsonText(std::string_view text, const DataType& type) const;
    std::shared_ptr<ISerializableObject> FromJsonTree(const nlohmann::ordered_json& tree, const DataType& type) const;

    // The double whose shortest text is the float's shortest text (0.3f gives 0.3), so a
    // float in a JSON tree prints as the float it is and reads back to the same float.
    static double FloatAsJsonNumber(float value);

    // JSON text of a tree; throws SerializationException for strings that are not UTF-8.
    static std::string Dump(const nlohmann::ordered_json& tree);
    // The tree of a JSON text (a leading byte-order mark is skipped); throws
    // SerializationException for malformed text.
    static nlohmann::ordered_json Parse(std::string_view text);

private:
    using Walk = std::function<void(MemberVisitor&)>;

    std::vector<std::uint8_t> WriteBson(const Walk& walk) const;
    void ReadBson(std::span<const std::uint8_t> bytes, const Walk& walk) const;
    nlohmann::ordered_json WriteJson(const Walk& walk) const;
    void ReadJson(const nlohmann::ordered_json& tree, const Walk& walk) const;

    std::vector<std::shared_ptr<const JsonConverter>> _converters;
};

} // namespace Cairn
