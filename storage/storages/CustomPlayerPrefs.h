// The one door through which the game reads and writes the engine's key-value preferences.
// It adds the types the store lacks (bool, double, date-time, any object as JSON text),
// fixed defaults for missing keys and an optional write to disk after every setter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/time/DateTime.h"
#include "storage/serialization/DataType.h"
#include "storage/serialization/MemberVisitor.h"

// Static typed preferences over Engine::PlayerPrefs. Main thread only.
//
// Stored forms: int, float and string as they are; bool as the int 1 or 0; double as the
// shortest text that reads back to the same bits, always with '.' and never with group
// separators, whatever the locale; date-time as the decimal text of
// Engine::DateTime::ToBinary; an object as its JSON text, none as the empty string.
class CustomPlayerPrefs {
public:
    // The precision stored doubles keep: every bit, as the 17 significant digits of "G17"
    // would. The text itself is the shortest one that reads back exactly.
    static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr const char* DEFAULT_STRING = "";
    static constexpr Engine::DateTime DEFAULT_DATE_TIME = Engine::DateTime::MinValue();
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    CustomPlayerPrefs() = delete;

    // ---- setters: each stores the value, then writes the store when isSaveImmediately ----

    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static void SetDateTime(std::string_view key, Engine::DateTime value, bool isSaveImmediately = false);

    // ---- getters: a missing key answers the default ----

    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // True only when the stored int is exactly 1 (a stored 2 reads false).
    static bool GetBool(std::string_view key);
    // A missing key reads as defaultValue's stored form.
    static bool GetBool(std::string_view key, bool defaultValue);
    static double GetDouble(std::string_view key);
    // Empty, missing or unreadable text answers defaultValue.
    static double GetDouble(std::string_view key, double defaultValue);
    static Engine::DateTime GetDateTime(std::string_view key);
    // Empty or missing text, text that is not a decimal 64-bit integer and a packed form
    // out of the date range all answer defaultValue.
    static Engine::DateTime GetDateTime(std::string_view key, Engine::DateTime defaultValue);

    // ---- objects, as the JSON text of ObjectJsonSerializer's string form ----

    // Null stores the empty string.
    template <class T>
    static void SetObjectValue(std::string_view key, const T* value, bool saveImmediately = false) {
        static_assert(std::is_base_of_v<Cairn::ISerializableObject, T>, "stored objects list their members");
        SetString(key, value ? ObjectText(*value) : std::string(), saveImmediately);
    }
    // None for an empty or missing string. Text that does not read as a T (not JSON, or
    // another shape) is logged and answers none as well.
    template <class T>
    static std::shared_ptr<T> GetObjectValue(std::string_view key) {
        static_assert(std::is_base_of_v<Cairn::ISerializableObject, T>, "stored objects list their members");
        const std::string text = GetString(key);
        if (text.empty()) return nullptr;
        return std::dynamic_pointer_cast<T>(ObjectFromText(key, text, Cairn::DataType::Of<T>()));
    }

    // ---- keys and the disk ----

    static bool HasKey(std::string_view key);
    // Removes the key, then always writes the store.
    static void DeleteKey(std::string_view key);
    // Removes every key, then always writes the store.
    static void DeleteAll();
    static void Save();

    // ---- the stored text of doubles, shared with the tests ----

    // The invariant shortest round-trip text of `value` ("0.1", "1e+300", "-0", "nan",
    // "inf", "-inf").
    static std::string FormatDouble(double value);
    // Reads text made by FormatDouble (and any plain decimal or exponent text with '.');
    // none for anything else, including trailing characters.
    static std::optional<double> ParseDouble(std::string_view text);

private:
    static std::string ObjectText(const Cairn::ISerializableObject& value);
    // None after an error line when the text does not read as `type`.
    static std::shared_ptr<Cairn::ISerializableObject> ObjectFromText(std::string_view key, const std::string& text,
                                                                      const Cairn::DataType& type);
};
