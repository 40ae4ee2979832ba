/*
 * Maps typed values onto the three kinds handed to the engine store: int, float and string. Bool
 * travels as an int, while double, date-time and objects travel as text, so their setters end in
 * SetString and their getters parse what GetString returns. Unreadable number or date text falls
 * back to a default without a report, whereas a failed object read is logged. A setter leaves the
 * disk write to its flag or to a later Save, but the delete calls save at once.
 */
#include "storage/storages/CustomPlayerPrefs.h"

#include <charconv>
#include <system_error>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "storage/serialization/ObjectJsonSerializer.h"

namespace {

// Runs after the value is set, so the write includes it. With false, a caller can make several
// changes and then call Save once.
void SaveWhen(bool isSaveImmediately) {
    if (isSaveImmediately) CustomPlayerPrefs::Save();
}

} // namespace

// ---- setters ----------------------------------------------------------------------------

void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Engine::PlayerPrefs::SetInt(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Engine::PlayerPrefs::SetFloat(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Engine::PlayerPrefs::SetString(key, value);
    SaveWhen(isSaveImmediately);
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    // SetInt does the saving, so the flag is only handed on and the store is written at most once.
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, FormatDouble(value), isSaveImmediately);
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, Engine::DateTime value, bool isSaveImmediately) {
    SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

// ---- getters ----------------------------------------------------------------------------

int CustomPlayerPrefs::GetInt(std::string_view key) { return GetInt(key, DEFAULT_INT_VALUE); }

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue);
}

float CustomPlayerPrefs::GetFloat(std::string_view key) { return GetFloat(key, DEFAULT_FLOAT_VALUE); }

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}

std::string CustomPlayerPrefs::GetString(std::string_view key) { return GetString(key, DEFAULT_STRING); }

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::PlayerPrefs::GetString(key, defaultValue);
}

bool CustomPlayerPrefs::GetBool(std::string_view key) { return GetInt(key) == BOOL_TRUE_INT_VALUE; }

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default is turned into its int first, so one comparison serves both cases: with
    // defaultValue true, a missing key yields 1 and answers true, while a stored 0 or 2 still
    // answers false.
    return GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

double CustomPlayerPrefs::GetDouble(std::string_view key) { return GetDouble(key, DEFAULT_DOUBLE_VALUE); }

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    // value_or covers text that is present but refused by ParseDouble, such as "1.5x".
    return ParseDouble(text).value_or(defaultValue);
}

Engine::DateTime CustomPlayerPrefs::GetDateTime(std::string_view key) { return GetDateTime(key, DEFAULT_DATE_TIME); }

Engine::DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, Engine::DateTime defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, binary);
    // Both checks are needed: from_chars stops without an error at the first character it cannot
    // use, so "12x" gives 12 with last at the x, while a number too large for 64 bits sets error
    // instead.
    if (error != std::errc() || last != end) return defaultValue;
    return Engine::DateTime::TryFromBinary(binary).value_or(defaultValue);
}

// ---- objects ----------------------------------------------------------------------------

std::string CustomPlayerPrefs::ObjectText(const Cairn::ISerializableObject& value) {
    return Cairn::ObjectJsonSerializer().Serialize(value);
}

std::shared_ptr<Cairn::ISerializableObject> CustomPlayerPrefs::ObjectFromText(std::string_view key, const std::string& text,
                                                                              const Cairn::DataType& type) {
    try {
        return Cairn::ObjectJsonSerializer().Deserialize(text, type);
    } catch (const std::exception& failure) {
        // Names the key and the wanted type, which the exception alone need not mention. The null
        // answered afterwards stays null through the cast in GetObjectValue.
        Engine::Debug::LogError("Failed to read the preference '" + std::string(key) + "' as " + type.Name());
        Engine::Debug::LogException(failure);
        return nullptr;
    }
}

// ---- keys and the disk ------------------------------------------------------------------

bool CustomPlayerPrefs::HasKey(std::string_view key) { return Engine::PlayerPrefs::HasKey(key); }

void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    Engine::PlayerPrefs::DeleteKey(key);
    Save();
}

void CustomPlayerPrefs::DeleteAll() {
    Engine::PlayerPrefs::DeleteAll();
    Save();
}

void CustomPlayerPrefs::Save() { Engine::PlayerPrefs::Save(); }

// ---- double text ------------------------------------------------------------------------

std::string CustomPlayerPrefs::FormatDouble(double value) {
    // std::to_chars never looks at any locale, and without a precision it gives the
    // shortest text that reads back to the same double.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc()) return "0"; // cannot happen: 64 chars hold every double
    // to_chars adds no terminating zero, so the string is built from the range up to end: 0.1
    // fills three characters and the rest of the buffer is never read.
    return std::string(buffer, end);
}

// The whole text must be consumed: "2.5" leaves last at end and answers 2.5, whereas "2.5 " stops
// at the space and answers none.
std::optional<double> CustomPlayerPrefs::ParseDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = Engine::FromChars(text.data(), end, value);
    // A value beyond the double range is refused too: the store never holds one.
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}
