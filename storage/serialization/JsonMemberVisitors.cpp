/*
 * Moves member values into and out of an in-memory JSON tree. The writer remembers the last member
 * name and puts each value into a slot of the innermost open container, or into the root when none
 * is open. The reader keeps two parallel stacks, the values on the way down and the names for
 * error texts; a successful Enter call pushes both and Leave pops both.
 */
#include "storage/serialization/JsonMemberVisitors.h"

#include <cmath>
#include <limits>

#include "storage/serialization/ObjectSerializer.h"
#include "storage/serialization/SerializedDate.h"

namespace Cairn {

// ---------------------------------------------------------------------------------------
// Writer
// ---------------------------------------------------------------------------------------

bool JsonMemberWriter::EnterMember(std::string_view name) {
    _key.assign(name);
    return true;
}

bool JsonMemberWriter::EnterElement(std::size_t) { return true; }

// Call this once per value: in an array each call appends a null to be overwritten, so elements
// land in call order and EnterElement can ignore its index. In an object it finds or adds the
// member _key.
nlohmann::ordered_json& JsonMemberWriter::Slot() {
    if (_open.empty()) return _root;
    nlohmann::ordered_json& container = *_open.back();
    if (container.is_array()) {
        container.push_back(nullptr);
        return container.back();
    }
    return container[_key];
}

void JsonMemberWriter::BeginObject() {
    nlohmann::ordered_json& slot = Slot();
    slot = nlohmann::ordered_json::object();
    // The pointer stays valid because Slot adds only to the innermost open container, so the
    // parent holding this value does not grow meanwhile.
    _open.push_back(&slot);
}

std::size_t JsonMemberWriter::BeginArray(std::size_t count) {
    nlohmann::ordered_json& slot = Slot();
    slot = nlohmann::ordered_json::array();
    slot.get_ref<nlohmann::ordered_json::array_t&>().reserve(count);
    _open.push_back(&slot);
    return count;
}

void JsonMemberWriter::Single(float& value) { Slot() = ObjectSerializer::FloatAsJsonNumber(value); }

void JsonMemberWriter::Date(Engine::DateTime& value) { Slot() = SerializedDate::ToIsoText(value); }

const JsonConverter* JsonMemberWriter::FindConverter(const std::type_info& type) const { return _serializer.FindConverter(type); }

// ---------------------------------------------------------------------------------------
// Reader
// ---------------------------------------------------------------------------------------

JsonMemberReader::JsonMemberReader(const ObjectSerializer& serializer, const nlohmann::ordered_json& root)
    : _serializer(serializer) {
    // Only addresses are stacked, so the tree must outlive the reader and stay unchanged.
    _values.push_back(&root);
    _names.emplace_back("(root)");
}

void JsonMemberReader::Mismatch(const char* expected) const {
    throw SerializationException(std::string("Unexpected JSON ") + Top().type_name() + " for member '" + _names.back() +
                                 "', expected " + expected + ".");
}

bool JsonMemberReader::EnterMember(std::string_view name) {
    const nlohmann::ordered_json& top = Top();
    if (!top.is_object()) Mismatch("an object");
    const auto found = top.find(name);
    // Nothing is pushed for a missing member; calling Leave after false would pop the parent.
    if (found == top.end()) return false;
    _values.push_back(&*found);
    _names.emplace_back(name);
    return true;
}

bool JsonMemberReader::EnterElement(std::size_t index) {
    const nlohmann::ordered_json& top = Top();
    if (!top.is_array()) Mismatch("an array");
    if (index >= top.size()) return false;
    _values.push_back(&top[index]);
    _names.push_back(_names.back() + "[" + std::to_string(index) + "]");
    return true;
}

void JsonMemberReader::Leave() {
    _values.pop_back();
    _names.pop_back();
}

void JsonMemberReader::BeginObject() {
    if (!Top().is_object()) Mismatch("an object");
}

std::vector<std::string> JsonMemberReader::MemberNames() {
    if (!Top().is_object()) Mismatch("an object");
    std::vector<std::string> names;
    for (const auto& [name, value] : Top().items()) names.push_back(name);
    return names;
}

std::size_t JsonMemberReader::BeginArray(std::size_t) {
    if (!Top().is_array()) Mismatch("an array");
    return Top().size();
}

void JsonMemberReader::Boolean(bool& value) {
    if (!Top().is_boolean()) Mismatch("a boolean");
    value = Top().get<bool>();
}

void JsonMemberReader::Int32(std::int32_t& value) {
    // Going through Int64 accepts 5.0 as 5 and gives 2147483648 a range error instead of wrapping.
    std::int64_t wide = 0;
    Int64(wide);
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        throw SerializationException("Value " + std::to_string(wide) + " of member '" + _names.back() + "' does not fit an int32.");
    }
    value = static_cast<std::int32_t>(wide);
}

void JsonMemberReader::Int64(std::int64_t& value) {
    const nlohmann::ordered_json& top = Top();
    // is_number_integer is also true for unsigned values, which need the range check below:
    // 9223372036854775807 fits, one more ends in Mismatch.
    if (top.is_number_integer() && !top.is_number_unsigned()) {
        value = top.get<std::int64_t>();
        return;
    }
    if (top.is_number_unsigned()) {
        const std::uint64_t number = top.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            value = static_cast<std::int64_t>(number);
            return;
        }
    }
    if (top.is_number_float()) {
        const double number = top.get<double>();
        // The upper bound is 2^63 and excluded, since int64 ends one below it; -2^63 is exact and
        // allowed. Casting a double outside this range is undefined. 3.0 gives 3, 3.5 ends in
        // Mismatch.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9.2233720368547758e18 && number < 9.2233720368547758e18) {
            value = static_cast<std::int64_t>(number);
            return;
        }
    }
    Mismatch("an integer");
}

void JsonMemberReader::Double(double& value) {
    if (!Top().is_number()) Mismatch("a number");
    value = Top().get<double>();
}

void JsonMemberReader::String(std::string& value) {
    // Null reads as empty text here, whereas Boolean, Int64, Double and Date refuse it.
    if (Top().is_null()) {
        value.clear();
        return;
    }
    if (!Top().is_string()) Mismatch("a string");
    value = Top().get_ref<const std::string&>();
}

void JsonMemberReader::Date(Engine::DateTime& value) {
    if (Top().is_string()) {
        if (auto parsed = SerializedDate::ParseIsoText(Top().get_ref<const std::string&>())) {
            value = *parsed;
            return;
        }
    }
    // Reached for a non-string and also for a string that ParseIsoText turns down.
    Mismatch("a date-time text");
}

const JsonConverter* JsonMemberReader::FindConverter(const std::type_info& type) const { return _serializer.FindConverter(type); }

} // namespace Cairn
