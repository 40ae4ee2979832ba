// Fuzz target for the JSON text reader and writer: any input either reads or raises one of
// the model's errors, and whatever reads must write out (minified and indented) and read
// back to the same tree. Reals are written with the digits their type keeps, so a real may
// come back as the nearest value of that precision (or as an integer when it has no
// fraction); everything else must come back exactly. The minified text is the indented
// one without its blanks outside strings, and writing into the formatter's own buffer gives
// the stream's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

std::string Write(const JsonNodePtr& node, bool minify) {
    std::ostringstream out;
    JsonStringFormatter().Serialize(out, node, minify);
    return out.str();
}

// `text` without the new lines and blanks outside quoted strings.
std::string WithoutLayout(std::string_view text) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!quoted && (c == ' ' || c == '\n')) continue;
        out += c;
        if (c == '"') quoted = !quoted;
        if (quoted && c == '\\' && i + 1 < text.size()) out += text[++i];
    }
    return out;
}

bool IsReal(TypeCode code) { return code == TypeCode::Single || code == TypeCode::Double; }
bool IsNumber(TypeCode code) { return code != TypeCode::Empty && code != TypeCode::Boolean && code != TypeCode::String; }

bool SameValue(const JsonValue& a, const JsonValue& b, bool exact) {
    const TypeCode ca = a.ValueTypeCode(), cb = b.ValueTypeCode();
    if (!exact && IsNumber(ca) && IsNumber(cb) && (IsReal(ca) || IsReal(cb))) {
        const double x = a.ToDouble(), y = b.ToDouble();
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        if (x == y) return true;
        const double scale = std::fmax(std::fabs(x), std::fabs(y));
        return std::fabs(x - y) <= scale * (ca == TypeCode::Single || cb == TypeCode::Single ? 1e-6 : 1e-14);
    }
    if (ca != cb) return false;
    switch (ca) {
    case TypeCode::Empty: return true;
    case TypeCode::Boolean: return a.BooleanValue() == b.BooleanValue();
    case TypeCode::String: return a.HasText() == b.HasText() && a.Text() == b.Text();
    case TypeCode::Single: return a.SingleValue() == b.SingleValue() || (std::isnan(a.SingleValue()) && std::isnan(b.SingleValue()));
    case TypeCode::Double: return a.DoubleValue() == b.DoubleValue() || (std::isnan(a.DoubleValue()) && std::isnan(b.DoubleValue()));
    default: return a.ToString() == b.ToString();
    }
}

bool SameTree(const JsonNode* a, const JsonNode* b, bool exact) {
    if (!a || !b) return a == b;
    if (a->NodeType() == JsonNodeType::Object || b->NodeType() == JsonNodeType::Object) {
        const JsonObject* oa = a->AsObject();
        const JsonObject* ob = b->AsObject();
        if (!oa || !ob || oa->GetCollection().Count() != ob->GetCollection().Count()) return false;
        auto ib = ob->begin();
        for (auto ia = oa->begin(); ia != oa->end(); ++ia, ++ib) {
            if (ia->first != ib->first || !SameTree(ia->second.get(), ib->second.get(), exact)) return false;
        }
        return true;
    }
    if (a->NodeType() == JsonNodeType::Array || b->NodeType() == JsonNodeType::Array) {
        if (a->NodeType() != b->NodeType()) return false;
        const auto& ea = a->ToArray().GetCollection();
        const auto& eb = b->ToArray().GetCollection();
        if (ea.size() != eb.size()) return false;
        for (std::size_t i = 0; i < ea.size(); ++i) {
            if (!SameTree(ea[i].get(), eb[i].get(), exact)) return false;
        }
        return true;
    }
    const auto* va = dynamic_cast<const JsonValue*>(a);
    const auto* vb = dynamic_cast<const JsonValue*>(b);
    return va && vb && SameValue(*va, *vb, exact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonNodePtr node;
    try {
        node = JsonNode::ParseJsonString(text);
    } catch (const FormatException&) {
        return 0;
    } catch (const DuplicateKeyException&) {
        return 0;
    }
    std::string minified;
    try {
        minified = Write(node, true);
    } catch (const InvalidCastException&) {
        return 0; // an Empty value (an unquoted token that read as no text)
    }
    const std::string pretty = Write(node, false);
    if (WithoutLayout(pretty) != minified) std::abort();
    JsonStringFormatter formatter;
    if (formatter.Write(node, true) != minified || formatter.Write(node, false) != pretty) std::abort();
    const JsonNodePtr fromMinified = JsonNode::ParseJsonString(minified);
    const JsonNodePtr fromPretty = JsonNode::ParseJsonString(pretty);
    if (!SameTree(node.get(), fromMinified.get(), false)) std::abort();
    if (!SameTree(fromMinified.get(), fromPretty.get(), true)) std::abort();
    // Once written, a real keeps its value exactly.
    if (!SameTree(fromMinified.get(), JsonNode::ParseJsonString(Write(fromMinified, true)).get(), true)) std::abort();
    return 0;
}
