// The BSON side of the object serializer: a member writer that builds one document with
// libbson and a member reader that walks a validated document. Member values keep their
// declared BSON types: int32, int64, double, UTF-8 string, boolean, UTC date-time, null.
#pragma once

#include <bson/bson.h>

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// Writes members into a new BSON document; the root value must be an object.
class BsonMemberWriter final : public MemberVisitor {
public:
    explicit BsonMemberWriter(const ObjectSerializer& serializer);
    ~BsonMemberWriter() override;
    BsonMemberWriter(const BsonMemberWriter&) = delete;
    BsonMemberWriter& operator=(const BsonMemberWriter&) = delete;

    // The finished document's bytes; throws when no root object was written.
    std::vector<std::uint8_t> TakeBytes();

    bool IsReading() const override { return false; }
    bool EnterMember(std::string_view name) override;
    bool EnterElement(std::size_t index) override;
    void Leave() override {}
    bool IsNull() override { return false; }
    void Null() override;
    void BeginObject() override;
    void EndObject() override;
    std::vector<std::string> MemberNames() override { return {}; }
    std::size_t BeginArray(std::size_t count) override;
    void EndArray() override;
    void Boolean(bool& value) override;
    void Int32(std::int32_t& value) override;
    void Int64(std::int64_t& value) override;
    void Double(double& value) override;
    void String(std::string& value) override;
    void Date(Engine::DateTime& value) override;
    void Json(nlohmann::ordered_json& value) override;
    const JsonConverter* FindConverter(const std::type_info& type) const override;
    const ObjectSerializer& Serializer() const override { return _serializer; }

private:
    // The document or array being filled; children stay at a fixed address while open.
    struct Level {
        bson_t doc;
    };

    bson_t& Current();
    void Check(bool appended);
    void AppendJson(bson_t& doc, const std::string& key, const nlohmann::ordered_json& value);

    const ObjectSerializer& _serializer;
    std::deque<Level> _levels;
    std::string _key;
    bool _rootStarted = false;
    bool _rootDone = false;
};

// Reads members from one BSON document, checked as a whole when the reader is made.
class BsonMemberReader final : public MemberVisitor {
public:
    // Documents nested deeper than this are refused before libbson looks at the bytes (its
    // checks recurse once per level); the storage files nest two or three levels.
    static constexpr std::size_t MAX_DEPTH = 64;

    // Throws SerializationException for bytes that are not one well-formed document, or
    // that nest documents deeper than MAX_DEPTH.
    BsonMemberReader(const ObjectSerializer& serializer, std::span<const std::uint8_t> bytes);

    bool IsReading() const override { return true; }
    bool EnterMember(std::string_view name) override;
    bool EnterElement(std::size_t index) override;
    void Leave() override;
    bool IsNull() override;
    void Null() override {}
    void BeginObject() override;
    void EndObject() override {}
    std::vector<std::string> MemberNames() override;
    std::size_t BeginArray(std::size_t count) override;
    void EndArray() override {}
    void Boolean(bool& value) override;
    void Int32(std::int32_t& value) override;
    void Int64(std::int64_t& value) override;
    void Double(double& value) override;
    void String(std::string& value) override;
    void Date(Engine::DateTime& value) override;
    void Json(nlohmann::ordered_json& value) override;
    const JsonConverter* FindConverter(const std::type_info& type) const override;
    const ObjectSerializer& Serializer() const override { return _serializer; }

private:
    // One value on the way down: the root document has no value iterator of its own.
    struct Level {
        bson_iter_t value{};
        bool hasValue = false;
        bson_iter_t children{};
        bool open = false;
        // Arrays are read in order: where the last element was found.
        bson_iter_t cursor{};
        std::size_t next = 0;
        std::string name;
    };

    Level& Top() { return _levels.back(); }
    const bson_iter_t& Value(const char* expected);
    [[noreturn]] void Mismatch(const char* expected);
    static nlohmann::ordered_json ToJson(const bson_iter_t& iter);

    const ObjectSerializer& _serializer;
    bson_t _doc{};
    std::vector<Level> _levels;
};

} // namespace Cairn
