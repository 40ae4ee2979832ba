// The text form in which the native plugin set's Firebase class takes an event's parameters:
// "{" + entries joined by "," + "}", each entry a quoted key, a colon, one blank and the
// value. A value stands bare when it can: a string as it is, an int in decimal, a float in
// its shortest round-trip decimal form, a bool as "True" or "False"; numbers are always
// written with a dot, whatever the process's locale. A string holding ',', ':', '"', '{',
// '}' or a control character is written as a quoted JSON string instead, so that no value
// can end its entry early or add one. Keys are always quoted JSON strings, which for plain
// keys ("match_number") is the key itself in quotation marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace QKFirebase {

// One parameter value: a 32-bit int, a float, a bool or a string.
using ParameterValue = std::variant<int, float, bool, std::string>;
// Parameter name to value, in the order they are written.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;
// Parameter name to the text of its value, as read back.
using ParameterTexts = std::vector<std::pair<std::string, std::string>>;

// The value's own text before any quoting: the string itself, "42", "1.5", "True".
std::string ValueText(const ParameterValue& value);

// Whether a string value must be written quoted (it holds one of , : " { } or a control
// character: below 0x20, or 0x7F).
bool NeedsQuoting(std::string_view text);

// The whole parameter text; "{}" for no parameters.
std::string WriteParameterText(const Parameters& parameters);
// The same, appended to `out` (no allocation once `out` has the room).
void AppendParameterText(std::string& out, const Parameters& parameters);

// Reads a parameter text of either form back into its entries, in order: a value that opens
// with '"' is a JSON string, any other value runs bare up to the next ',' or '}'. The one
// blank after each colon is part of the form and is dropped (a text without it reads too).
// None for a text that is not of this form (an unquoted key, a broken escape, a missing
// brace, text after the closing brace, ...).
std::optional<ParameterTexts> ReadParameterText(std::string_view text);

} // namespace QKFirebase
