// Play Games saved games: the player's small key-value progress, kept in memory as one
// dictionary and written to the cloud as one JSON object text through
// "com.trandle.QKSocialGPGS.QKSavedGamesGPGS". Needs the signed-in player of QKSocialGPGS.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/time/DateTime.h"

// A part of a loaded text that is no value kind (null, an array, an object), kept as its JSON
// text so that the next save writes it back unchanged.
struct QKSavedJson {
    std::string text;
    bool operator==(const QKSavedJson&) const = default;
};

// One stored value: as set (bool, int, float, double, date-time, text), or as the JSON reader
// made it (a whole number as a 64-bit integer, a fraction as a double, a date-time text as a
// date-time).
using QKSavedValue = std::variant<bool, std::int32_t, std::int64_t, float, double, Engine::DateTime, std::string, QKSavedJson>;
using QKSavedProgress = std::map<std::string, QKSavedValue, std::less<>>;

// Static; main thread only. Cloud operations are skipped while IsAuthenticated is false; the
// setters still change the dictionary.
//
// How the outcomes are applied:
//   - A failed save keeps the local values and marks them unsaved (HasUnsavedProgress); the
//     next save sends them again. Nothing is loaded over them.
//   - A load answer that is empty, is not one JSON object text, or that the reader rejects
//     keeps the local values and IsLoaded as they were, and raises OnProgressLoad with false
//     (a rejected text is logged in development builds).
//   - A readable answer replaces the dictionary and raises OnProgressLoad with true;
//     IsLoaded turns true only after its listeners ran.
class QKSavedGamesGPGS {
public:
    static constexpr const char* METHOD_INIT = "QKSavedGamesGPGSInit";
    static constexpr const char* METHOD_SET_CALLBACKS = "QKSavedGamesGPGSSetCallbacks";
    static constexpr const char* METHOD_LOAD_GAME_PROGRESS = "QKSavedGamesGPGSLoadGameProgress";
    static constexpr const char* METHOD_SAVE_GAME_PROGRESS = "QKSavedGamesGPGSSaveGameProgress";
    static constexpr const char* METHOD_DELETE_GAME_PROGRESS = "QKSavedGamesGPGSDeleteGameProgress";

    static constexpr const char* DEFAULT_STRING_VALUE = "";
    // The smallest date-time: year 1, January 1, 00:00:00.
    static constexpr Engine::DateTime DEFAULT_DATETIME_VALUE = Engine::DateTime::MinValue();

    QKSavedGamesGPGS() = delete;

    // The Java class, made once on first use.
    static Engine::AndroidJavaClass& JavaClass();

    // Once per run: sends "QKSavedGamesGPGSInit"; with the local player signed in registers the
    // two callbacks and loads, else starts a sign-in that comes back here on success.
    static void Initialize();
    // Initialised, and both the Drive app folder and the games-lite permission granted (each
    // Java question asked only when the one before is true).
    static bool IsAuthenticated();
    static bool IsLoaded();
    // Whether the dictionary holds changes no successful save has taken to the cloud.
    static bool HasUnsavedProgress();

    static void SetBool(const std::string& key, bool value, bool saveServerImmediately = false);
    static void SetInt(const std::string& key, std::int32_t value, bool saveServerImmediately = false);
    static void SetFloat(const std::string& key, float value, bool saveServerImmediately = false);
    static void SetDouble(const std::string& key, double value, bool saveServerImmediately = false);
    static void SetDateTime(const std::string& key, Engine::DateTime value, bool saveServerImmediately = false);
    static void SetString(const std::string& key, const std::string& value, bool saveServerImmediately = false);

    // The stored value converted to the asked kind (see ValueAs*); the default when the key is
    // absent or the value does not convert.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static Engine::DateTime GetDateTime(std::string_view key);
    static Engine::DateTime GetDateTime(std::string_view key, Engine::DateTime defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, const std::string& defaultValue);

    static bool HasKey(std::string_view key);
    // Removes a present key and saves; else nothing.
    static void DeleteKey(std::string_view key);
    // Clears a non-empty dictionary and saves; else nothing.
    static void DeleteAll();

    static void Save();
    static void LoadGameProgress();
    // Deletes the cloud copy; the local dictionary stays.
    static void DeleteGameProgress();

    static Engine::Event<bool>& OnProgressLoad();
    static Engine::Event<bool>& OnProgressSaved();

    // --- handlers the Java side reaches through the proxies ---

    static void GameProgressSaved(bool success);
    static void JSONGameProgressLoaded(const std::string& json);

    // --- the cloud text ---

    // The dictionary as one JSON object text: numbers and booleans as JSON values, texts as
    // JSON strings, date-times as their round-trip text ("o").
    static std::string ToJson(const QKSavedProgress& progress);
    // The members of one JSON object text; none for any other text, or one nested deeper than
    // QKPlayGames::MAX_JSON_DEPTH. Never throws.
    static std::optional<QKSavedProgress> FromJson(std::string_view json);

    // The standard conversions of the getters: value kinds (numbers, booleans, date-times)
    // convert where the conversion is defined and the result fits; a text reads only as a text;
    // a kept JSON part reads as nothing.
    static std::optional<bool> ValueAsBool(const QKSavedValue& value);
    static std::optional<std::int32_t> ValueAsInt(const QKSavedValue& value);
    static std::optional<double> ValueAsDouble(const QKSavedValue& value);
    static std::optional<Engine::DateTime> ValueAsDateTime(const QKSavedValue& value);
    // Numbers as their shortest round-trip text, booleans as "True" or "False", date-times in
    // the invariant general form.
    static std::optional<std::string> ValueAsString(const QKSavedValue& value);

    // The dictionary as it stands (tests, the developer tools).
    static const QKSavedProgress& Progress();
};
