/*
 * Fills described records from a JSON document, using a stack of frames whose top is the value
 * being read. The constructor parses the text and Restart puts the root on the stack; EnterField
 * and EnterElement push a child, the value methods read it and Leave pops it. A value of the wrong
 * kind is logged with its path and leaves the target as it was, so one bad entry does not stop the
 * rest.
 */
#include "engine/resources/JsonFieldReader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// A JSON number as a whole number; floats count when they hold one exactly.
std::optional<std::int64_t> AsInteger(const Json& node) {
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and one
    // above the signed maximum would not survive the conversion.
    if (node.is_number_unsigned()) {
        std::uint64_t u = node.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (node.is_number_integer()) return node.get<std::int64_t>();
    if (node.is_number_float()) {
        // The range is tested before the cast, since casting a double that does not fit is
        // undefined. 3.0 gives 3; 3.5 and 1e300 give nothing.
        double d = node.get<double>();
        // 2^63 is exactly representable; anything from there up does not fit.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// One level of the walk: the node being read, its label for messages and, for records,
// the keys the description asked for.
struct Frame {
    // Points into Impl::root, so the document must stay unchanged while frames exist.
    const Json* node = nullptr;
    std::string label;
    bool record = false;
    std::vector<std::string_view> seen;
};

} // namespace

// The state behind the reader. The constructor settles root, valid and parseError; after that only
// the stack changes, and it keeps at least the root frame, which Top() depends on.
struct JsonFieldReader::Impl {
    std::string context;
    Json root;
    bool valid = false;
    std::string parseError;
    std::vector<Frame> stack;

    Frame& Top() { return stack.back(); }

    // `what` continues a sentence that starts with the field's path, as in "field 'items[2].width'
    // expects a number". The root has no label and is called the document.
    void Problem(const std::string& what) {
        const std::string& label = Top().label;
        Debug::LogError(context + ": " + (label.empty() ? std::string("the document") : "field '" + label + "'") + " " +
                        what + "; the default is kept");
    }
};

JsonFieldReader::JsonFieldReader(std::string_view json, std::string context) : _impl(std::make_unique<Impl>()) {
    _impl->context = std::move(context);
    try {
        // The last two arguments make a syntax error throw and let the text contain comments.
        _impl->root = Json::parse(json.begin(), json.end(), nullptr, true, true);
        _impl->valid = true;
    } catch (const Json::exception& e) {
        // The root stays a JSON null after a failed parse, so a walk that goes ahead anyway is
        // turned away by BeginRecord.
        _impl->parseError = e.what();
    }
    Restart();
}

JsonFieldReader::~JsonFieldReader() = default;

bool JsonFieldReader::IsValid() const { return _impl->valid; }
const std::string& JsonFieldReader::ParseError() const { return _impl->parseError; }
bool JsonFieldReader::IsObject() const { return _impl->valid && _impl->root.is_object(); }

std::string JsonFieldReader::TypeName() const {
    if (!_impl->valid || !_impl->root.is_object()) return {};
    auto it = _impl->root.find("$type");
    return it != _impl->root.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Drops any half-finished walk, so the same document can be read again from the top.
void JsonFieldReader::Restart() {
    _impl->stack.clear();
    _impl->stack.push_back(Frame{&_impl->root, {}, false, {}});
}

// ---------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------

bool JsonFieldReader::EnterField(std::string_view name) {
    Frame& top = _impl->Top();
    // Only BeginRecord sets this flag, after checking that the node is an object, so the lookup
    // below is valid.
    if (!top.record) return false;
    auto it = top.node->find(std::string(name));
    if (it == top.node->end()) return false;
    // The view refers to the key stored in the document, which outlives this call; the caller's
    // `name` might not.
    top.seen.push_back(it.key());
    std::string label = top.label.empty() ? std::string(name) : top.label + "." + std::string(name);
    // The push may move the frames in memory and leave `top` dangling, so the label is built from
    // it beforehand.
    _impl->stack.push_back(Frame{&*it, std::move(label), false, {}});
    return true;
}

bool JsonFieldReader::EnterElement(std::size_t index) {
    Frame& top = _impl->Top();
    if (!top.node->is_array() || index >= top.node->size()) return false;
    std::string label = top.label + "[" + std::to_string(index) + "]";
    _impl->stack.push_back(Frame{&(*top.node)[index], std::move(label), false, {}});
    return true;
}

void JsonFieldReader::Leave() {
    // The root frame is not popped, so an extra Leave still leaves Top() something to return.
    if (_impl->stack.size() > 1) _impl->stack.pop_back();
}

bool JsonFieldReader::BeginRecord() {
    Frame& top = _impl->Top();
    if (!top.node->is_object()) {
        _impl->Problem("expects an object");
        return false;
    }
    top.record = true;
    top.seen.clear();
    return true;
}

// Must run before Leave, while the record's frame is still on top. Keys that no EnterField call
// found are reported, which brings misspelt names to light.
void JsonFieldReader::EndRecord() {
    Frame& top = _impl->Top();
    for (auto it = top.node->begin(); it != top.node->end(); ++it) {
        const std::string& key = it.key();
        // Keys starting with '$' carry metadata, such as the "$type" that TypeName reads, and are
        // not fields.
        if (!key.empty() && key[0] == '$') continue;
        bool known = false;
        for (std::string_view seen : top.seen) known = known || seen == key;
        if (!known)
            Debug::LogWarning(_impl->context + ": unknown field '" + (top.label.empty() ? key : top.label + "." + key) +
                              "' ignored");
    }
    top.record = false;
    top.seen.clear();
}

bool JsonFieldReader::BeginList(std::size_t& count) {
    const Json& node = *_impl->Top().node;
    if (!node.is_array()) {
        _impl->Problem("expects a list");
        return false;
    }
    // An empty array gives 0, which makes VisitList empty the list; a value that is not an array
    // leaves it as it was.
    count = node.size();
    return true;
}

// BeginList changes no state and each element's frame is popped by Leave, so there is nothing to
// undo.
void JsonFieldReader::EndList() {}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

void JsonFieldReader::Boolean(bool& value) {
    const Json& node = *_impl->Top().node;
    if (node.is_boolean()) value = node.get<bool>();
    else _impl->Problem("expects true or false");
}

// The caller narrows the result to the field's own type, so the range is enforced here: 300 for an
// 8-bit unsigned field is reported against 0..255 instead of wrapping to 44.
void JsonFieldReader::Integer(std::int64_t& value, std::int64_t min, std::int64_t max) {
    std::optional<std::int64_t> number = AsInteger(*_impl->Top().node);
    if (!number) {
        _impl->Problem("expects a whole number");
    } else if (*number < min || *number > max) {
        _impl->Problem("holds " + std::to_string(*number) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    } else {
        value = *number;
    }
}

void JsonFieldReader::Real(double& value) {
    const Json& node = *_impl->Top().node;
    if (node.is_number()) {
        value = node.get<double>();
        return;
    }
    // JSON has no number literals for these three values, so they are spelt as strings.
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text == "Infinity") { value = std::numeric_limits<double>::infinity(); return; }
        if (text == "-Infinity") { value = -std::numeric_limits<double>::infinity(); return; }
        if (text == "NaN") { value = std::numeric_limits<double>::quiet_NaN(); return; }
    }
    _impl->Problem("expects a number");
}

void JsonFieldReader::String(std::string& value) {
    const Json& node = *_impl->Top().node;
    if (node.is_string()) value = node.get<std::string>();
    else _impl->Problem("expects a string");
}

// Names must match exactly, including case. A number only has to fit the range passed in, which
// VisitValue takes from the enum's underlying type, so it need not belong to a named value.
void JsonFieldReader::Enumeration(std::int64_t& value, std::span<const EnumName> names, std::int64_t min, std::int64_t max) {
    const Json& node = *_impl->Top().node;
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        for (const EnumName& name : names)
            if (name.name == text) {
                value = name.value;
                return;
            }
        _impl->Problem("names the unknown value '" + text + "'");
        return;
    }
    std::optional<std::int64_t> number = AsInteger(node);
    if (!number) _impl->Problem("expects a value name or a number");
    else if (*number < min || *number > max) _impl->Problem("holds " + std::to_string(*number) + ", outside the enum's range");
    else value = *number;
}

void JsonFieldReader::Reference(ReferenceSlot& slot) {
    const Json& node = *_impl->Top().node;
    // Null and an empty path both clear the reference on purpose, unlike the failures below, which
    // keep the one already there.
    if (node.is_null()) {
        slot.Set(nullptr);
        return;
    }
    auto it = node.is_object() ? node.find("$ref") : node.end();
    // The order matters: `it` may be dereferenced only once it is known not to be the end.
    if (!node.is_object() || it == node.end() || !it->is_string()) {
        _impl->Problem("expects {\"$ref\": \"resource path\"} or null");
        return;
    }
    const std::string& path = it->get_ref<const std::string&>();
    if (path.empty()) {
        slot.Set(nullptr);
        return;
    }
    // The slot supplies the wanted type, so this code needs no knowledge of the field's static
    // type.
    Object* found = Resources::Load(path, slot.Type());
    if (!found) {
        _impl->Problem("refers to '" + path + "', which is not a resource of type " + slot.Type().name);
        return;
    }
    slot.Set(found);
}

} // namespace Engine
