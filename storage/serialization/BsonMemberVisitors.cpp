/*
 * Writes objects as BSON and reads them back through libbson, one member or element at a time.
 * Both directions keep a stack of levels: the writer's are the documents and arrays still open,
 * the reader's are the values entered, with iterators over their children. Entering a member or
 * element sets the key or level that the next value call works on, so entering comes first. The
 * reader checks the structure of all the bytes in its constructor, before a member can be read.
 * Failures found here are thrown as SerializationException.
 */
#include "storage/serialization/BsonMemberVisitors.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "storage/serialization/ObjectSerializer.h"
#include "storage/serialization/SerializedDate.h"

namespace Cairn {

namespace {

// Names for error messages. An object id, for instance, passes FindStructureFault but is named
// "unsupported type" here and refused by ToJson.
const char* BsonTypeName(bson_type_t type) {
    switch (type) {
    case BSON_TYPE_DOUBLE: return "double";
    case BSON_TYPE_UTF8: return "string";
    case BSON_TYPE_DOCUMENT: return "document";
    case BSON_TYPE_ARRAY: return "array";
    case BSON_TYPE_BOOL: return "boolean";
    case BSON_TYPE_DATE_TIME: return "date-time";
    case BSON_TYPE_NULL: return "null";
    case BSON_TYPE_INT32: return "int32";
    case BSON_TYPE_INT64: return "int64";
    default: return "unsupported type";
    }
}

// A double that holds a whole number inside the range of an int64.
bool WholeInt64(double value, std::int64_t& out) {
    // The bounds are -2^63 and 2^63. The upper one is excluded because the largest int64, 2^63 -
    // 1, has no double of its own; casting a value outside the range would be undefined. So 3.0
    // passes, while 3.5, NaN and infinity fail.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) {
        return false;
    }
    out = static_cast<std::int64_t>(value);
    return true;
}


// Walks the element structure of a BSON document with a stack of its own, so any nesting in
// the bytes costs no call depth. Answers the offset of the first byte that breaks the
// structure (a length running past its container, a name without its end, an unknown type,
// a document nested deeper than `maxDepth`), or none when the structure holds. libbson's
// own checks recurse into nested documents, so they only see bytes that passed this.
std::optional<std::size_t> FindStructureFault(std::span<const std::uint8_t> bytes, std::size_t maxDepth) {
    const std::size_t size = bytes.size();
    // Reads a little-endian int32 length: 05 00 00 00 gives 5. With fewer than four bytes left it
    // answers -1, which the callers' lower bounds refuse just as they refuse a negative stored
    // length.
    const auto lengthAt = [&](std::size_t at) -> std::int64_t {
        if (at > size || size - at < 4) return -1;
        const std::uint32_t raw = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                                  std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
        return static_cast<std::int32_t>(raw);
    };
    std::vector<std::size_t> ends; // the terminator offset of every open document
    std::size_t p = 0;
    // Opens the document at `at`, which must fit in the one around it.
    const auto open = [&](std::size_t at) {
        const std::int64_t length = lengthAt(at);
        // The root is bounded by the input, a nested document by its parent's terminator, so a
        // child cannot swallow the byte that closes its parent.
        const std::size_t limit = ends.empty() ? size : ends.back();
        // Five bytes is the smallest document: four of length and the terminator. The size of
        // `ends` is the current nesting depth.
        if (length < 5 || static_cast<std::uint64_t>(length) > limit - at || ends.size() >= maxDepth) return false;
        // For the empty document 05 00 00 00 00 the terminator is at 0 + 5 - 1 = 4 and p becomes
        // 4, so the loop closes it at once and ends with p at 5, the size.
        ends.push_back(at + static_cast<std::size_t>(length) - 1);
        p = at + 4;
        return true;
    };
    // Skips a length-prefixed string (its length counts the closing zero).
    const auto skipString = [&]() {
        const std::int64_t length = lengthAt(p);
        const std::size_t room = ends.back() - p; // up to the container's terminator
        // `room < 4` is tested before `room - 4` is computed, since the unsigned difference would
        // otherwise wrap to a huge number.
        if (length < 1 || room < 4 || static_cast<std::uint64_t>(length) > room - 4) return false;
        p += 4 + static_cast<std::size_t>(length);
        return true;
    };
    // Stops at the container's terminator, so that byte is not taken for the zero that ends a
    // name.
    const auto skipCString = [&]() {
        while (p < ends.back() && bytes[p] != 0) ++p;
        if (p >= ends.back()) return false;
        ++p;
        return true;
    };
    if (!open(0)) return 0;
    while (!ends.empty()) {
        const std::size_t end = ends.back();
        if (p > end) return end;
        // The end of the innermost document: its last byte must be zero, and after the pop the
        // walk goes on in the parent, right behind the child.
        if (p == end) {
            if (bytes[p] != 0) return p;
            ends.pop_back();
            ++p;
            continue;
        }
        // Kept so that a fault is reported at the element's type byte, not somewhere inside its
        // name or value.
        const std::size_t element = p;
        const std::uint8_t type = bytes[p++];
        if (!skipCString()) return element;
        std::size_t fixed = 0;
        // Cases that break leave a fixed size to the check below the switch; cases that continue
        // have already moved p past their value or into it.
        switch (type) {
        case 0x01: case 0x09: case 0x11: case 0x12: fixed = 8; break; // double, date, timestamp, int64
        case 0x07: fixed = 12; break;                                 // object id
        case 0x08: fixed = 1; break;                                  // boolean
        case 0x10: fixed = 4; break;                                  // int32
        case 0x13: fixed = 16; break;                                 // decimal128
        case 0x06: case 0x0A: case 0x7F: case 0xFF: break;            // undefined, null, max, min key
        case 0x02: case 0x0D: case 0x0E:                              // string, code, symbol
            if (!skipString()) return element;
            continue;
        case 0x05: {                                                  // binary
            const std::int64_t length = lengthAt(p);
            // The length counts the data alone; the other five bytes are the length field and the
            // subtype.
            if (length < 0 || static_cast<std::uint64_t>(length) + 5 > end - p) return element;
            p += 5 + static_cast<std::size_t>(length);
            continue;
        }
        case 0x0B:                                                    // regular expression
            if (!skipCString() || !skipCString()) return element;
            continue;
        case 0x0C:                                                    // db pointer
            if (!skipString()) return element;
            fixed = 12;
            break;
        case 0x03: case 0x04:                                         // document, array
            // Moves p to the child's first element. The loop walks the child to its end before it
            // returns to the rest of this document.
            if (!open(p)) return element;
            continue;
        case 0x0F:                                                    // code with scope
            if (lengthAt(p) < 0 || end - p < 4) return element;
            // Steps over the total length of the whole value; the code string and the scope
            // document that follow carry lengths of their own.
            p += 4;
            if (!skipString() || !open(p)) return element;
            continue;
        default: return element;
        }
        if (fixed > end - p) return element;
        p += fixed;
    }
    // Bytes left over behind the root's terminator count as a fault too.
    return p == size ? std::nullopt : std::optional<std::size_t>(p);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Writer
// ---------------------------------------------------------------------------------------

BsonMemberWriter::BsonMemberWriter(const ObjectSerializer& serializer) : _serializer(serializer) {}

BsonMemberWriter::~BsonMemberWriter() {
    // Children share the root's buffer; destroying the root frees everything, finished or not.
    if (_rootStarted) bson_destroy(&_levels.front().doc);
}

std::vector<std::uint8_t> BsonMemberWriter::TakeBytes() {
    // Needs a finished root, through the last EndObject or a root converter's Json. The bytes are
    // copied, so the writer keeps its own buffer and still frees it.
    if (!_rootDone) throw SerializationException("Nothing was written: a BSON document needs an object at its root.");
    const bson_t& root = _levels.front().doc;
    const std::uint8_t* data = bson_get_data(&root);
    return std::vector<std::uint8_t>(data, data + root.len);
}

// Writing accepts any name. The key is one field, not a stack: after a nested object it still
// holds the last inner name, so each value needs its own Enter call before it.
bool BsonMemberWriter::EnterMember(std::string_view name) {
    _key.assign(name);
    return true;
}

// A BSON array is a document whose keys are "0", "1", "2" and so on, so the index becomes the key.
bool BsonMemberWriter::EnterElement(std::size_t index) {
    _key = std::to_string(index);
    return true;
}

// The value methods get their target here, so a value before the root object has begun, or after
// it is finished, throws instead of being written.
bson_t& BsonMemberWriter::Current() {
    if (!_rootStarted || _rootDone || _levels.empty()) {
        throw SerializationException("A BSON document holds an object at its root, not a single value.");
    }
    return _levels.back().doc;
}

// libbson's append calls answer false when the document cannot grow. Inside a converter's tree the
// name reported is the outer member's, as AppendJson does not change _key.
void BsonMemberWriter::Check(bool appended) {
    if (!appended) throw SerializationException("BSON document too large while writing member '" + _key + "'.");
}

void BsonMemberWriter::Null() { Check(bson_append_null(&Current(), _key.data(), static_cast<int>(_key.size()))); }

void BsonMemberWriter::BeginObject() {
    // The first object is the root, which has no key and no parent; later ones are opened under
    // _key.
    if (!_rootStarted) {
        _levels.emplace_back();
        bson_init(&_levels.back().doc);
        _rootStarted = true;
        return;
    }
    // This reference is used after emplace_back, so _levels must be a container whose elements
    // stay in place while it grows.
    bson_t& parent = Current();
    _levels.emplace_back();
    Check(bson_append_document_begin(&parent, _key.data(), static_cast<int>(_key.size()), &_levels.back().doc));
}

void BsonMemberWriter::EndObject() {
    // The root has no parent to be closed in. Its level stays on the stack, because TakeBytes and
    // the destructor still need it.
    if (_levels.size() == 1) {
        _rootDone = true;
        return;
    }
    bson_t& child = _levels.back().doc;
    bson_t& parent = _levels[_levels.size() - 2].doc;
    // The child is closed in its parent before the pop; popping first would destroy the bson_t
    // that this call reads.
    Check(bson_append_document_end(&parent, &child));
    _levels.pop_back();
}

std::size_t BsonMemberWriter::BeginArray(std::size_t count) {
    // Current throws when no object is open, so an array cannot be the root.
    bson_t& parent = Current();
    _levels.emplace_back();
    Check(bson_append_array_begin(&parent, _key.data(), static_cast<int>(_key.size()), &_levels.back().doc));
    // The caller's count stands when writing; the reader's BeginArray answers the count it finds.
    return count;
}

void BsonMemberWriter::EndArray() {
    bson_t& child = _levels.back().doc;
    bson_t& parent = _levels[_levels.size() - 2].doc;
    Check(bson_append_array_end(&parent, &child));
    _levels.pop_back();
}

void BsonMemberWriter::Boolean(bool& value) {
    Check(bson_append_bool(&Current(), _key.data(), static_cast<int>(_key.size()), value));
}

void BsonMemberWriter::Int32(std::int32_t& value) {
    Check(bson_append_int32(&Current(), _key.data(), static_cast<int>(_key.size()), value));
}

void BsonMemberWriter::Int64(std::int64_t& value) {
    Check(bson_append_int64(&Current(), _key.data(), static_cast<int>(_key.size()), value));
}

void BsonMemberWriter::Double(double& value) {
    Check(bson_append_double(&Current(), _key.data(), static_cast<int>(_key.size()), value));
}

void BsonMemberWriter::String(std::string& value) {
    // libbson takes the length as an int, and one more byte goes to the closing zero. A longer
    // string would turn negative in the cast below.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 1)) {
        throw SerializationException("String too long for BSON in member '" + _key + "'.");
    }
    Check(bson_append_utf8(&Current(), _key.data(), static_cast<int>(_key.size()), value.data(), static_cast<int>(value.size())));
}

void BsonMemberWriter::Date(Engine::DateTime& value) {
    // A BSON date-time is a count of milliseconds since the Unix epoch.
    Check(bson_append_date_time(&Current(), _key.data(), static_cast<int>(_key.size()), SerializedDate::ToUnixMilliseconds(value)));
}

// Adds one value under an explicit key and calls itself for the items of objects and arrays, so a
// converter's whole tree is written without touching _key or _levels.
void BsonMemberWriter::AppendJson(bson_t& doc, const std::string& key, const nlohmann::ordered_json& value) {
    const char* k = key.data();
    const int n = static_cast<int>(key.size());
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::discarded: Check(bson_append_null(&doc, k, n)); break;
    case nlohmann::ordered_json::value_t::boolean: Check(bson_append_bool(&doc, k, n, value.get<bool>())); break;
    case nlohmann::ordered_json::value_t::number_integer: {
        const std::int64_t number = value.get<std::int64_t>();
        // Takes the narrowest type that fits: 2147483647 is written as int32, 2147483648 as int64.
        // The reader's Int64 accepts both.
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            Check(bson_append_int32(&doc, k, n, static_cast<std::int32_t>(number)));
        } else {
            Check(bson_append_int64(&doc, k, n, number));
        }
        break;
    }
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Check(bson_append_int32(&doc, k, n, static_cast<std::int32_t>(number)));
        } else if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Check(bson_append_int64(&doc, k, n, static_cast<std::int64_t>(number)));
        } else {
            // BSON has no unsigned 64-bit integer. Above 2^63 - 1 the number becomes a double and
            // may round: 18446744073709551615 is stored as 18446744073709551616.
            Check(bson_append_double(&doc, k, n, static_cast<double>(number)));
        }
        break;
    }
    case nlohmann::ordered_json::value_t::number_float: Check(bson_append_double(&doc, k, n, value.get<double>())); break;
    case nlohmann::ordered_json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        Check(bson_append_utf8(&doc, k, n, text.data(), static_cast<int>(text.size())));
        break;
    }
    case nlohmann::ordered_json::value_t::object: {
        // The child lives on the call stack instead of in _levels, so it must be begun and ended
        // within this case.
        bson_t child;
        Check(bson_append_document_begin(&doc, k, n, &child));
        for (const auto& [name, item] : value.items()) AppendJson(child, name, item);
        Check(bson_append_document_end(&doc, &child));
        break;
    }
    case nlohmann::ordered_json::value_t::array: {
        bson_t child;
        Check(bson_append_array_begin(&doc, k, n, &child));
        std::size_t index = 0;
        // Elements get their running index as key, the same form EnterElement gives.
        for (const auto& item : value) AppendJson(child, std::to_string(index++), item);
        Check(bson_append_array_end(&doc, &child));
        break;
    }
    case nlohmann::ordered_json::value_t::binary: throw SerializationException("Binary values are not written to BSON (member '" + key + "').");
    }
}

void BsonMemberWriter::Json(nlohmann::ordered_json& value) {
    if (!_rootStarted) {
        // A converter of the root object: its tree becomes the document.
        if (!value.is_object()) throw SerializationException("A BSON document holds an object at its root, not a single value.");
        _levels.emplace_back();
        bson_init(&_levels.back().doc);
        // Set before the members are appended, so the destructor frees the document even when one
        // of them throws.
        _rootStarted = true;
        for (const auto& [name, item] : value.items()) AppendJson(_levels.back().doc, name, item);
        // The tree is the complete document, so the root is finished without an EndObject.
        _rootDone = true;
        return;
    }
    AppendJson(Current(), _key, value);
}

const JsonConverter* BsonMemberWriter::FindConverter(const std::type_info& type) const { return _serializer.FindConverter(type); }

// ---------------------------------------------------------------------------------------
// Reader
// ---------------------------------------------------------------------------------------

BsonMemberReader::BsonMemberReader(const ObjectSerializer& serializer, std::span<const std::uint8_t> bytes)
    : _serializer(serializer) {
    if (bytes.empty()) throw SerializationException("Empty input: no BSON document.");
    // Only wraps the bytes without copying them, so the caller's buffer must outlive the reader.
    if (!bson_init_static(&_doc, bytes.data(), bytes.size())) {
        throw SerializationException("Not a BSON document: its length header does not match the " +
                                     std::to_string(bytes.size()) + " bytes read.");
    }
    // Must come before bson_validate, whose depth of recursion is thereby bounded by MAX_DEPTH.
    if (const std::optional<std::size_t> fault = FindStructureFault(bytes, MAX_DEPTH)) {
        throw SerializationException("Corrupt BSON document at byte " + std::to_string(*fault) +
                                     " (or documents nested deeper than " + std::to_string(MAX_DEPTH) + " levels).");
    }
    std::size_t offset = 0;
    if (!bson_validate(&_doc, BSON_VALIDATE_NONE, &offset)) {
        throw SerializationException("Corrupt BSON document at byte " + std::to_string(offset) + ".");
    }
    // The bottom level stands for the document itself. It has no value iterator, which is how the
    // other methods tell it from an entered member.
    _levels.emplace_back();
    _levels.back().name = "(root)";
}

// Does not return, and callers count on that: after a failed type test they go straight on to use
// the value. A typical text is "Unexpected BSON string for member 'items[2]', expected an
// integer."
void BsonMemberReader::Mismatch(const char* expected) {
    const Level& top = Top();
    const char* found = top.hasValue ? BsonTypeName(bson_iter_type(&top.value)) : "document";
    throw SerializationException(std::string("Unexpected BSON ") + found + " for member '" + top.name + "', expected " + expected + ".");
}

const bson_iter_t& BsonMemberReader::Value(const char* expected) {
    // At the root there is no single value, so reading a number or string there throws, with
    // "document" as the type found.
    if (!Top().hasValue) Mismatch(expected);
    return Top().value;
}

bool BsonMemberReader::EnterMember(std::string_view name) {
    Level& top = Top();
    if (!top.open) Mismatch("an object");
    // Searches a copy from the first child each time, so members may be asked for in an order
    // other than the stored one. Of duplicate names the first is found.
    bson_iter_t found = top.children;
    // A missing member pushes no level, so Leave belongs only to an Enter call that answered true.
    if (!bson_iter_find_w_len(&found, name.data(), static_cast<int>(name.size()))) return false;
    Level child;
    child.value = found;
    child.hasValue = true;
    child.name.assign(name);
    _levels.push_back(std::move(child));
    return true;
}

bool BsonMemberReader::EnterElement(std::size_t index) {
    Level& top = Top();
    if (!top.open) Mismatch("an array");
    // `next` counts the elements the cursor has passed, so rising indexes cost one step each.
    // After index 4 it is 5; asking for 2 then starts over and takes three steps.
    if (index < top.next) {
        top.cursor = top.children;
        top.next = 0;
    }
    while (top.next <= index) {
        if (!bson_iter_next(&top.cursor)) return false;
        ++top.next;
    }
    Level child;
    child.value = top.cursor;
    child.hasValue = true;
    // Builds a path for error messages, such as "items[2]".
    child.name = top.name + "[" + std::to_string(index) + "]";
    _levels.push_back(std::move(child));
    return true;
}

void BsonMemberReader::Leave() { _levels.pop_back(); }

bool BsonMemberReader::IsNull() {
    const Level& top = Top();
    // The root document is not null; an undefined value counts as null.
    if (!top.hasValue) return false;
    const bson_type_t type = bson_iter_type(&top.value);
    return type == BSON_TYPE_NULL || type == BSON_TYPE_UNDEFINED;
}

void BsonMemberReader::BeginObject() {
    Level& top = Top();
    // The root is iterated from the document itself, any other object from the value entered.
    // Setting `open` afterwards is what lets EnterMember work.
    if (!top.hasValue) {
        bson_iter_init(&top.children, &_doc);
    } else if (!BSON_ITER_HOLDS_DOCUMENT(&top.value) || !bson_iter_recurse(&top.value, &top.children)) {
        Mismatch("an object");
    }
    top.open = true;
}

std::vector<std::string> BsonMemberReader::MemberNames() {
    Level& top = Top();
    if (!top.open) Mismatch("an object");
    std::vector<std::string> names;
    // A copy is advanced, so `children` stays in front of the first member for EnterMember. Names
    // come in stored order, duplicates included.
    bson_iter_t iter = top.children;
    while (bson_iter_next(&iter)) names.emplace_back(bson_iter_key(&iter), bson_iter_key_len(&iter));
    return names;
}

// The argument is ignored: the number of elements comes from the data.
std::size_t BsonMemberReader::BeginArray(std::size_t) {
    Level& top = Top();
    if (!top.hasValue || !BSON_ITER_HOLDS_ARRAY(&top.value) || !bson_iter_recurse(&top.value, &top.children)) {
        Mismatch("an array");
    }
    top.open = true;
    std::size_t count = 0;
    // Counting takes a full pass on a copy; the cursor then starts in front of the first element.
    bson_iter_t iter = top.children;
    while (bson_iter_next(&iter)) ++count;
    top.cursor = top.children;
    top.next = 0;
    return count;
}

void BsonMemberReader::Boolean(bool& value) {
    const bson_iter_t& iter = Value("a boolean");
    if (!BSON_ITER_HOLDS_BOOL(&iter)) Mismatch("a boolean");
    value = bson_iter_bool(&iter);
}

void BsonMemberReader::Int32(std::int32_t& value) {
    std::int64_t wide = 0;
    // Goes through Int64, so an int64 or a whole double is accepted when it fits: 5.0 gives 5,
    // while 3000000000 throws.
    Int64(wide);
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        throw SerializationException("Value " + std::to_string(wide) + " of member '" + Top().name + "' does not fit an int32.");
    }
    value = static_cast<std::int32_t>(wide);
}

void BsonMemberReader::Int64(std::int64_t& value) {
    const bson_iter_t& iter = Value("an integer");
    switch (bson_iter_type(&iter)) {
    case BSON_TYPE_INT32: value = bson_iter_int32(&iter); return;
    case BSON_TYPE_INT64: value = bson_iter_int64(&iter); return;
    case BSON_TYPE_DOUBLE:
        // A whole number stored as a double is accepted; 3.5 falls through to the mismatch, and
        // `value` is left as it was.
        if (WholeInt64(bson_iter_double(&iter), value)) return;
        break;
    default: break;
    }
    Mismatch("an integer");
}

void BsonMemberReader::Double(double& value) {
    const bson_iter_t& iter = Value("a number");
    switch (bson_iter_type(&iter)) {
    case BSON_TYPE_DOUBLE: value = bson_iter_double(&iter); return;
    case BSON_TYPE_INT32: value = bson_iter_int32(&iter); return;
    // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
    case BSON_TYPE_INT64: value = static_cast<double>(bson_iter_int64(&iter)); return;
    default: Mismatch("a number");
    }
}

void BsonMemberReader::String(std::string& value) {
    const bson_iter_t& iter = Value("a string");
    // Null reads as an empty string, while the number and boolean readers refuse it.
    if (IsNull()) {
        value.clear();
        return;
    }
    if (!BSON_ITER_HOLDS_UTF8(&iter)) Mismatch("a string");
    std::uint32_t length = 0;
    const char* text = bson_iter_utf8(&iter, &length);
    value.assign(text, length);
}

void BsonMemberReader::Date(Engine::DateTime& value) {
    const bson_iter_t& iter = Value("a date-time");
    if (BSON_ITER_HOLDS_DATE_TIME(&iter)) {
        value = SerializedDate::FromUnixMilliseconds(bson_iter_date_time(&iter));
        return;
    }
    // A date held as text is accepted when it parses; other text ends in the mismatch below.
    if (BSON_ITER_HOLDS_UTF8(&iter)) {
        std::uint32_t length = 0;
        const char* text = bson_iter_utf8(&iter, &length);
        if (auto parsed = SerializedDate::ParseIsoText(std::string_view(text, length))) {
            value = *parsed;
            return;
        }
    }
    Mismatch("a date-time");
}

// Calls itself once per nested level. The constructor has already refused documents deeper than
// MAX_DEPTH, which bounds the call depth.
nlohmann::ordered_json BsonMemberReader::ToJson(const bson_iter_t& source) {
    bson_iter_t iter = source;
    switch (bson_iter_type(&iter)) {
    case BSON_TYPE_NULL:
    case BSON_TYPE_UNDEFINED: return nullptr;
    case BSON_TYPE_BOOL: return bson_iter_bool(&iter);
    case BSON_TYPE_INT32: return bson_iter_int32(&iter);
    case BSON_TYPE_INT64: return bson_iter_int64(&iter);
    case BSON_TYPE_DOUBLE: return bson_iter_double(&iter);
    case BSON_TYPE_UTF8: {
        std::uint32_t length = 0;
        const char* text = bson_iter_utf8(&iter, &length);
        return std::string(text, length);
    }
    // JSON has no date type, so a converter receives the date as text.
    case BSON_TYPE_DATE_TIME: return SerializedDate::ToIsoText(SerializedDate::FromUnixMilliseconds(bson_iter_date_time(&iter)));
    case BSON_TYPE_DOCUMENT: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        bson_iter_t child;
        // Members keep their stored order. For a duplicate name the later value replaces the
        // earlier one, whereas EnterMember finds the first.
        if (bson_iter_recurse(&iter, &child)) {
            while (bson_iter_next(&child)) object[std::string(bson_iter_key(&child), bson_iter_key_len(&child))] = ToJson(child);
        }
        return object;
    }
    case BSON_TYPE_ARRAY: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        bson_iter_t child;
        if (bson_iter_recurse(&iter, &child)) {
            while (bson_iter_next(&child)) array.push_back(ToJson(child));
        }
        return array;
    }
    default:
        // Types without a case above, such as binary or object id, stop the read instead of being
        // dropped silently.
        throw SerializationException(std::string("BSON ") + BsonTypeName(bson_iter_type(&iter)) + " values are not read.");
    }
}

void BsonMemberReader::Json(nlohmann::ordered_json& value) {
    const Level& top = Top();
    if (top.hasValue) {
        value = ToJson(top.value);
        return;
    }
    // The root has no iterator to hand to ToJson, so its object is built here from the document,
    // member by member.
    value = nlohmann::ordered_json::object();
    bson_iter_t iter;
    bson_iter_init(&iter, &_doc);
    while (bson_iter_next(&iter)) value[std::string(bson_iter_key(&iter), bson_iter_key_len(&iter))] = ToJson(iter);
}

const JsonConverter* BsonMemberReader::FindConverter(const std::type_info& type) const { return _serializer.FindConverter(type); }

} // namespace Cairn
