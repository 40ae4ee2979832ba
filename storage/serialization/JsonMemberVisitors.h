// The JSON side of the object serializer: a member writer that builds an ordered
// nlohmann tree (members keep their order) and a member reader over such a tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// Writes members into a JSON tree.
class JsonMemberWriter final : public MemberVisitor {
public:
    explicit JsonMemberWriter(const ObjectSerializer& serializer) : _serializer(serializer) {}

    nlohmann::ordered_json TakeTree() { return std::move(_root); }

    bool IsReading() const override { return false; }
    bool EnterMember(std::string_view name) override;
    bool EnterElement(std::size_t index) override;
    void Leave() override {}
    bool IsNull() override { return false; }
    void Null() override { Slot() = nullptr; }
    void BeginObject() override;
    void EndObject() override { _open.pop_back(); }
    std::vector<std::string> MemberNames() override { return {}; }
    std::size_t BeginArray(std::size_t count) override;
    void EndArray() override { _open.pop_back(); }
    void Boolean(bool& value) override { Slot() = value; }
    void Int32(std::int32_t& value) override { Slot() = value; }
    void Int64(std::int64_t& value) override { Slot() = value; }
    void Double(double& value) override { Slot() = value; }
    void Single(float& value) override;
    void String(std::string& value) override { Slot() = value; }
    void Date(Engine::DateTime& value) override;
    void Json(nlohmann::ordered_json& value) override { Slot() = value; }
    const JsonConverter* FindConverter(const std::type_info& type) const override;
    const ObjectSerializer& Serializer() const override { return _serializer; }

private:
    // Where the next value goes: the root, the named member of the open object, or a new
    // element of the open array. Only the innermost container grows while it is open, so
    // the pointers to the outer ones stay valid.
    nlohmann::ordered_json& Slot();

    const ObjectSerializer& _serializer;
    nlohmann::ordered_json _root;
    std::vector<nlohmann::ordered_json*> _open;
    std::string _key;
};

// Reads members from a JSON tree, which must outlive the reader.
class JsonMemberReader final : public MemberVisitor {
public:
    JsonMemberReader(const ObjectSerializer& serializer, const nlohmann::ordered_json& root);

    bool IsReading() const override { return true; }
    bool EnterMember(std::string_view name) override;
    bool EnterElement(std::size_t index) override;
    void Leave() override;
    bool IsNull() override { return Top().is_null(); }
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
    void Json(nlohmann::ordered_json& value) override { value = Top(); }
    const JsonConverter* FindConverter(const std::type_info& type) const override;
    const ObjectSerializer& Serializer() const override { return _serializer; }

private:
    const nlohmann::ordered_json& Top() const { return *_values.back(); }
    [[noreturn]] void Mismatch(const char* expected) const;

    const ObjectSerializer& _serializer;
    std::vector<const nlohmann::ordered_json*> _values;
    std::vector<std::string> _names;
};

} // namespace Cairn
