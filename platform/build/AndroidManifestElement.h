// One element an SDK adds to the Android manifest (a meta-data line and the like), kept as a
// format with numbered placeholders and filled with the SDK's values (application ids) at
// build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/FieldVisitor.h"

// Where in the manifest an element belongs.
enum class AndroidManifestParent : std::int32_t { Manifest = 0, Application = 1, MainActivity = 2 };
VELMORA_ENUM_NAMES(AndroidManifestParent, {"Manifest", AndroidManifestParent::Manifest},
                   {"Application", AndroidManifestParent::Application},
                   {"MainActivity", AndroidManifestParent::MainActivity})

// A serialised record of an SDK settings asset's Android block.
class AndroidManifestElement {
public:
    // The escape of one byte of a value's UTF-16 form: "\u" and four upper-case hex digits.
    static constexpr const char* UNICODE_FORMAT = "\\u{0:X4}";

    AndroidManifestParent parent = AndroidManifestParent::Manifest;
    // The element's text with the placeholders {0}, {1}, ...
    std::string contentFormat;
    // The filled text; empty until SetValues.
    std::string content;

    AndroidManifestElement() = default;
    AndroidManifestElement(AndroidManifestParent parent_, std::string contentFormat_);

    // The filled text when there is one, else the format.
    const std::string& Content() const { return content.empty() ? contentFormat : content; }

    // Fills `content` from the format with the values in order. Every value made of digits
    // only is first replaced, in the caller's vector, by its escaped form, so that the manifest
    // reads it as a string and not as a number; an escaped value is no longer digits only, so
    // handing the same vector to the next element escapes nothing twice. An empty vector logs
    // "Values is null" (development builds) and changes nothing. A placeholder without a value
    // throws Engine::FormatException.
    void SetValues(std::vector<std::string>& values);

    // True when every character is one of 0 to 9 (also for an empty text).
    static bool IsDigitsOnly(const std::string& text);
    // The value's UTF-16 little-endian bytes without the zero bytes, each written as
    // UNICODE_FORMAT: "12" gives \u0031\u0032; an empty value stays empty.
    static std::string ConvertToUnicode(const std::string& value);

    void Describe(Engine::FieldVisitor& v);
};
