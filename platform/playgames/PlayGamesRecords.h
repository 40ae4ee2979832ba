// The Play Games values and records as the plugin set's Java side sends them: the enumerations
// with their stored numbers, and the player, score and achievement records read from JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

// Which rows a leaderboard load asks for.
enum class QKLeaderboardType { CurrentPlayer = 0, Centered = 1, Top = 2 };
// The period of a leaderboard load, as sent to Java.
enum class QKLeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };
// The Google permissions the game can ask for.
enum class QKGooglePermission { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
enum class QKAchievementState { Unlocked = 0, Revealed = 1, Hidden = 2 };
enum class QKAchievementType { Standart = 0, Incremental = 1 };

std::string_view ToString(QKAchievementState state);
std::string_view ToString(QKAchievementType type);

// How every record is read: from one JSON object whose members carry the record's field names
// exactly; other members are ignored, a missing or null member keeps the field's default. A
// member of another JSON kind than its field (text for a number, a fraction or an out-of-range
// number for an integer, an enumeration value that is neither one of its numbers nor one of
// its names) rejects the record, and so does a text nested deeper than
// QKPlayGames::MAX_JSON_DEPTH: FromJson then answers none. Readers never throw.

// The player record.
struct QKNativeUserProfile {
    std::string id;
    std::string name;
    std::string displayName;
    std::string title;
    std::string iconImageUri;
    std::string hiResImageUri;

    bool operator==(const QKNativeUserProfile&) const = default;

    static std::optional<QKNativeUserProfile> FromJson(std::string_view json);
    // "[QKNativeUserProfile] id = ..., name = ..., displayName = ..., title = ...,
    // iconImageUrl = ..., hiResImageUrl = ...".
    std::string ToString() const;
};

// One score row.
struct QKNativeScore {
    std::int64_t score = 0;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    std::int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    std::int64_t rank = 0;

    bool operator==(const QKNativeScore&) const = default;

    // The epoch plus timestampMillis, in UTC; a time outside the calendar's years 1 to 9999
    // reads as the nearest end of it.
    Engine::DateTime Date() const;

    static std::optional<QKNativeScore> FromJson(std::string_view json);
    // A JSON array of score objects; none when the text is not one or an element is rejected.
    static std::optional<std::vector<QKNativeScore>> ArrayFromJson(std::string_view json);
    std::string ToString() const;
};

// One achievement with the local player's progress.
class QKNativeAchievement {
public:
    std::string id;
    std::string name;
    std::string description;
    std::int64_t xpValue = 0;
    QKAchievementState state = QKAchievementState::Unlocked;
    QKAchievementType type = QKAchievementType::Standart;
    // Milliseconds since the epoch.
    std::int64_t lastUpdatedTimestamp = 0;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    bool operator==(const QKNativeAchievement&) const = default;

    // The epoch plus lastUpdatedTimestamp, in UTC, held to the calendar as Date() is.
    Engine::DateTime LastReportedDate() const;

    static std::optional<QKNativeAchievement> FromJson(std::string_view json);
    // A JSON array of achievement objects; none when the text is not one or an element is
    // rejected.
    static std::optional<std::vector<QKNativeAchievement>> ArrayFromJson(std::string_view json);
    std::string ToString() const;
};

namespace QKPlayGames {
// The deepest nesting of arrays and objects the readers take; a deeper text is unreadable.
inline constexpr int MAX_JSON_DEPTH = 64;
// Whether the JSON text's arrays and objects nest no deeper than `limit` (brackets inside
// strings do not count). Says nothing else about the text.
bool NestingWithin(std::string_view json, int limit = MAX_JSON_DEPTH);
// The instant `millis` milliseconds after 1970-01-01 00:00:00 UTC, held to the calendar.
Engine::DateTime DateFromUnixMillis(std::int64_t millis);
} // namespace QKPlayGames
