/*
 * Fills a manifest text with values after rewriting the digit-only ones as unicode escapes.
 * SetValues first changes the caller's vector, then wraps its strings as arguments for the
 * formatter. ConvertToUnicode turns a value into UTF-16 units and writes one escape per non-zero
 * byte.
 */
#include "platform/build/AndroidManifestElement.h"

#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace {

// The UTF-16 code units of one code point.
void AppendUtf16(std::vector<char16_t>& units, char32_t codepoint) {
    if (codepoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codepoint));
        return;
    }
    // Above the 16-bit range a surrogate pair is needed: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    const char32_t rest = codepoint - 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (rest >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (rest & 0x3FF)));
}

} // namespace

AndroidManifestElement::AndroidManifestElement(AndroidManifestParent parent_, std::string contentFormat_)
    : parent(parent_), contentFormat(std::move(contentFormat_)) {}

void AndroidManifestElement::SetValues(std::vector<std::string>& values) {
    if (values.empty()) {
        CustomDebug::Log("Values is null");
        return;
    }
    for (std::string& value : values)
        if (IsDigitsOnly(value)) value = ConvertToUnicode(value);
    std::vector<Engine::FormatArg> args;
    args.reserve(values.size());
    for (const std::string& value : values) args.push_back(Engine::FormatArg::FromText(value));
    // Formatting goes into a local, so an exception leaves the previous content in place, although
    // the caller's values may already be escaped.
    std::string filled;
    Engine::FormatArgsTo(filled, contentFormat, args);
    content = std::move(filled);
}

bool AndroidManifestElement::IsDigitsOnly(const std::string& text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string AndroidManifestElement::ConvertToUnicode(const std::string& value) {
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < value.size();) AppendUtf16(units, Engine::Utf8::NextCodepoint(value, i));
    std::string escaped;
    for (const char16_t unit : units) {
        for (const unsigned byte : {static_cast<unsigned>(unit & 0xFF), static_cast<unsigned>(unit >> 8)}) {
            if (byte == 0) continue;
            escaped += Engine::Format(UNICODE_FORMAT, byte);
        }
    }
    return escaped;
}

void AndroidManifestElement::Describe(Engine::FieldVisitor& v) {
    v("parent", parent);
    v("contentFormat", contentFormat);
    v("content", content);
}
