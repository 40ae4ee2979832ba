// The leaf node of the JSON document model: one immutable typed value (boolean, 32/64-bit
// signed and unsigned integers, 32/64-bit reals, text) and the conversions between them,
// plus the reading of an unquoted token into the narrowest fitting value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/json/JsonNode.h"
#include "storage/json/JsonNumberText.h"

namespace Cairn::Json {

class JsonArena;

// The type code of a stored value; the numbering is the platform's type codes and is
// also the type-code byte of the binary format.
enum class TypeCode : std::uint8_t {
    Empty = 0,
    Boolean = 3,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    String = 18,
};

// One typed value. Reads of another type convert culture-free (see GetValue); reads
// without a default raise InvalidCastException, FormatException or OverflowException
// where the conversion fails, reads with a default give the default instead.
class JsonValue final : public JsonNode {
public:
    // An Empty value: no value at all (reports NodeType String).
    JsonValue();
    explicit JsonValue(bool value);
    explicit JsonValue(std::int32_t value);
    explicit JsonValue(std::int64_t value);
    explicit JsonValue(std::uint32_t value);
    explicit JsonValue(std::uint64_t value);
    explicit JsonValue(float value);
    explicit JsonValue(double value);
    explicit JsonValue(std::string value);
    explicit JsonValue(std::string_view value);
    // A null C string gives a String value that holds no text.
    explicit JsonValue(const char* value);
    explicit JsonValue(std::nullptr_t);
    // A String value whose text is copied into `arena`, which must outlive the value: the
    // text reader's, for values it places in the same arena (see JsonArena).
    JsonValue(std::string_view value, JsonArena* arena);
    ~JsonValue() override;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    TypeCode ValueTypeCode() const { return _typeCode; }
    // False only for a String value without text (and for non-string values).
    bool HasText() const { return _typeCode == TypeCode::String && _hasText; }

    JsonNodeType NodeType() const override;

    std::string ToString() const override;
    std::string ToString(std::string_view defaultValue) const override;
    bool ToBoolean() const override;
    bool ToBoolean(bool defaultValue) const override;
    std::int32_t ToInt32() const override;
    std::int32_t ToInt32(std::int32_t defaultValue) const override;
    std::int32_t AsInt32() const override;
    std::int64_t ToInt64() const override;
    std::int64_t ToInt64(std::int64_t defaultValue) const override;
    std::uint32_t ToUInt32() const override;
    std::uint32_t ToUInt32(std::uint32_t defaultValue) const override;
    std::uint64_t ToUInt64() const override;
    std::uint64_t ToUInt64(std::uint64_t defaultValue) const override;
    float ToSingle() const override;
    float ToSingle(float defaultValue) const override;
    double ToDouble() const override;
    double ToDouble(double defaultValue) const override;

    // The stored value as T, whose type code is `typeCode`. The same code gives the value
    // unchanged; an Empty value gives the default or raises InvalidCastException; other
    // codes convert (booleans as 1/0 and "True"/"False", reals to integers rounded half
    // to even, texts parsed by the integer, real and boolean text rules). A failed
    // conversion gives `defaultValue` when `returnDefault`, else raises. Instantiated for
    // bool, the four integer types, float, double and std::string.
    template <typename T>
    T GetValue(TypeCode typeCode, T defaultValue, bool returnDefault) const;

    // The value of an unquoted token: no text gives Empty; integer text gives the first of
    // Int32, UInt32, Int64, UInt64 that holds it (FormatException when none does); other
    // text goes to ParseFloat.
    // The node is made with `allocator` (instantiated for std::allocator and the text
    // reader's JsonArenaAllocator).
    template <typename Allocator = std::allocator<JsonValue>>
    static std::shared_ptr<JsonValue> Parse(std::string_view s, const Allocator& allocator = Allocator());
    // Real text gives a Single when it fits the Single range, else a Double
    // (FormatException beyond the Double range); "true"/"false" in any letter case give a
    // Boolean; any other text a String holding it unchanged.
    // The value Parse gives for plain number text that NumberText::ScanFast read as
    // `kind` (Integer or Real) into `integer` or `real`.
    template <typename Allocator = std::allocator<JsonValue>>
    static std::shared_ptr<JsonValue> FromFastNumber(NumberText::FastNumber kind, const NumberText::IntegerValue& integer,
                                                     double real, const Allocator& allocator = Allocator());
    template <typename Allocator = std::allocator<JsonValue>>
    static std::shared_ptr<JsonValue> ParseFloat(std::string_view s, const Allocator& allocator = Allocator());

    // The stored payload for code-matched access (the text writer, the binary format).
    bool BooleanValue() const { return _value.boolean; }
    std::int32_t Int32Value() const { return _value.int32; }
    std::uint32_t UInt32Value() const { return _value.uint32; }
    std::int64_t Int64Value() const { return _value.int64; }
    std::uint64_t UInt64Value() const { return _value.uint64; }
    float SingleValue() const { return _value.single; }
    double DoubleValue() const { return _value.real; }
    // The text of a String value; empty for every other code.
    std::string Text() const { return std::string(TextView()); }
    // The same without a copy, valid while the value lives.
    std::string_view TextView() const {
        return _typeCode == TypeCode::String ? std::string_view(_chars, _textSize) : std::string_view();
    }

private:
    union Payload {
        bool boolean;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float single;
        double real;
    };

    // Copies `text` to the heap as this value's own (values made outside the reader).
    void OwnText(std::string_view text);

    TypeCode _typeCode;
    bool _hasText = false;
    // The bytes under _chars are this value's own (on the heap), not in a document's arena.
    bool _ownsText = false;
    std::uint32_t _textSize = 0;
    // The text only exists for the String code (most values are numbers); its bytes are
    // not terminated.
    union {
        Payload _value{};
        const char* _chars;
    };
};

} // namespace Cairn::Json
