// Fills described fields from JSON text: the reader behind settings assets. Fields the text
// leaves out keep their values; unknown keys are ignored with a warning; a value of the
// wrong shape logs an error and leaves its field as it was. Keys starting with '$' are
// the loader's own ("$type") and never warned about.
//
// Value forms: numbers; floats also take the strings "Infinity", "-Infinity" and "NaN"
// (JSON has no literal for them and curves use infinite tangents for steps); vectors,
// quaternions and colours as objects of their components ({"x":1,"y":2}, {"r":..,"a":..});
// enums as a name or a number; curves as {"keys":[{"time","value","inTangent","outTangent"}]};
// references as {"$ref": "Audio/SFX/ui_button"} (loaded through Resources) or null.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/FieldVisitor.h"

namespace Engine {

// A one-shot reader over one JSON document.
class JsonFieldReader final : public FieldVisitor {
public:
    // Parses `json` (comments allowed). `context` names the source in messages.
    JsonFieldReader(std::string_view json, std::string context);
    ~JsonFieldReader() override;
    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;

    // Whether the text parsed; when not, ParseError() says why.
    bool IsValid() const;
    const std::string& ParseError() const;
    // Whether the document's top level is an object (what a record needs).
    bool IsObject() const;
    // The top-level "$type" string; empty when there is none.
    std::string TypeName() const;

    // Fills `record` from the whole document. False (nothing changed) when the text did
    // not parse; shape problems inside are logged and skipped.
    template <class T>
    bool ReadInto(T& record) {
        if (!IsValid()) return false;
        Restart();
        detail::VisitValue(*this, record);
        return true;
    }

    bool IsReading() const override { return true; }
    bool EnterField(std::string_view name) override;
    bool EnterElement(std::size_t index) override;
    void Leave() override;
    bool BeginRecord() override;
    void EndRecord() override;
    bool BeginList(std::size_t& count) override;
    void EndList() override;
    void Boolean(bool& value) override;
    void Integer(std::int64_t& value, std::int64_t min, std::int64_t max) override;
    void Real(double& value) override;
    void String(std::string& value) override;
    void Enumeration(std::int64_t& value, std::span<const EnumName> names, std::int64_t min, std::int64_t max) override;
    void Reference(ReferenceSlot& slot) override;

private:
    struct Impl;
    void Restart();
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
