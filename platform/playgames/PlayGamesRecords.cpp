#include "platform/playgames/PlayGamesRecords.h"

#include <array>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Reads the members of one object into a record; `ok` turns false at the first member that
// does not fit its field.
class MemberReader {
public:
    explicit MemberReader(const Json& object) : _object(object) {}

    bool ok() const { return _ok; }

    void Text(const char* key, std::string& field) {
        const Json* member = Find(key);
        if (!member) return;
        if (!member->is_string()) {
            _ok = false;
            return;
        }
        field = member->get<std::string>();
    }

    void Int64(const char* key, std::int64_t& field) {
        const Json* member = Find(key);
        if (!member) return;
        if (member->is_number_unsigned()) {
            const std::uint64_t value = member->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                _ok = false;
                return;
            }
            field = static_cast<std::int64_t>(value);
        } else if (member->is_number_integer()) {
            field = member->get<std::int64_t>();
        } else {
            _ok = false;
        }
    }

    void Int32(const char* key, std::int32_t& field) {
        std::int64_t value = field;
        Int64(key, value);
        if (!_ok) return;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            _ok = false;
            return;
        }
        field = static_cast<std::int32_t>(value);
    }

    // An enumeration by its number or by its member name (as spelled).
    template <class E, std::size_t N>
    void Enum(const char* key, E& field, const std::array<const char*, N>& names) {
        const Json* member = Find(key);
        if (!member) return;
        if (member->is_string()) {
            const std::string& text = member->get_ref<const std::string&>();
            for (std::size_t i = 0; i < N; ++i) {
                if (text == names[i]) {
                    field = static_cast<E>(i);
                    return;
                }
            }
            _ok = false;
            return;
        }
        std::int64_t number = -1;
        Int64(key, number);
        if (!_ok) return;
        if (number < 0 || number >= static_cast<std::int64_t>(N)) {
            _ok = false;
            return;
        }
        field = static_cast<E>(number);
    }

private:
    // The member, or null when it is missing or JSON null.
    const Json* Find(const char* key) const {
        auto it = _object.find(key);
        if (it == _object.end() || it->is_null()) return nullptr;
        return &*it;
    }

    const Json& _object;
    bool _ok = true;
};

constexpr std::array<const char*, 3> ACHIEVEMENT_STATE_NAMES = {"Unlocked", "Revealed", "Hidden"};
constexpr std::array<const char*, 2> ACHIEVEMENT_TYPE_NAMES = {"Standart", "Incremental"};

std::optional<Json> Parse(std::string_view text) {
    if (!QKPlayGames::NestingWithin(text)) return std::nullopt;
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::optional<QKNativeUserProfile> ProfileOf(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    QKNativeUserProfile profile;
    MemberReader read(json);
    read.Text("id", profile.id);
    read.Text("name", profile.name);
    read.Text("displayName", profile.displayName);
    read.Text("title", profile.title);
    read.Text("iconImageUri", profile.iconImageUri);
    read.Text("hiResImageUri", profile.hiResImageUri);
    if (!read.ok()) return std::nullopt;
    return profile;
}

std::optional<QKNativeScore> ScoreOf(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    QKNativeScore score;
    MemberReader read(json);
    read.Int64("score", score.score);
    read.Int64("timestampMillis", score.timestampMillis);
    read.Text("displayScore", score.displayScore);
    read.Text("playerId", score.playerId);
    read.Int64("rank", score.rank);
    if (!read.ok()) return std::nullopt;
    return score;
}

std::optional<QKNativeAchievement> AchievementOf(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    QKNativeAchievement achievement;
    MemberReader read(json);
    read.Text("id", achievement.id);
    read.Text("name", achievement.name);
    read.Text("description", achievement.description);
    read.Int64("xpValue", achievement.xpValue);
    read.Enum("state", achievement.state, ACHIEVEMENT_STATE_NAMES);
    read.Enum("type", achievement.type, ACHIEVEMENT_TYPE_NAMES);
    read.Int64("lastUpdatedTimestamp", achievement.lastUpdatedTimestamp);
    read.Int32("currentSteps", achievement.currentSteps);
    read.Int32("totalSteps", achievement.totalSteps);
    read.Text("revealedImageUri", achievement.revealedImageUri);
    read.Text("unlockedImageUri", achievement.unlockedImageUri);
    if (!read.ok()) return std::nullopt;
    return achievement;
}

template <class Record, class Read>
std::optional<std::vector<Record>> ArrayOf(std::string_view text, Read&& read) {
    std::optional<Json> json = Parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<Record> records;
    records.reserve(json->size());
    for (const Json& element : *json) {
        std::optional<Record> record = read(element);
        if (!record) return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

} // namespace

std::string_view ToString(QKAchievementState state) {
    const auto index = static_cast<std::size_t>(state);
    return index < ACHIEVEMENT_STATE_NAMES.size() ? ACHIEVEMENT_STATE_NAMES[index] : "?";
}

std::string_view ToString(QKAchievementType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < ACHIEVEMENT_TYPE_NAMES.size() ? ACHIEVEMENT_TYPE_NAMES[index] : "?";
}

namespace QKPlayGames {

bool NestingWithin(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

Engine::DateTime DateFromUnixMillis(std::int64_t millis) {
    constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    constexpr std::int64_t lowest = (Engine::DateTime::MinTicks - Engine::DateTime::UnixEpochTicks) / TICKS_PER_MILLISECOND;
    constexpr std::int64_t highest = (Engine::DateTime::MaxTicks - Engine::DateTime::UnixEpochTicks) / TICKS_PER_MILLISECOND;
    if (millis < lowest) return Engine::DateTime(Engine::DateTime::MinTicks, Engine::DateTimeKind::Utc);
    if (millis > highest) return Engine::DateTime(Engine::DateTime::MaxTicks, Engine::DateTimeKind::Utc);
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks + millis * TICKS_PER_MILLISECOND, Engine::DateTimeKind::Utc);
}

} // namespace QKPlayGames

// ---------------------------------------------------------------------------------------
// Player
// ---------------------------------------------------------------------------------------

std::optional<QKNativeUserProfile> QKNativeUserProfile::FromJson(std::string_view json) {
    std::optional<Json> parsed = Parse(json);
    if (!parsed) return std::nullopt;
    return ProfileOf(*parsed);
}

std::string QKNativeUserProfile::ToString() const {
    return "[QKNativeUserProfile] id = " + id + ", name = " + name + ", displayName = " + displayName +
           ", title = " + title + ", iconImageUrl = " + iconImageUri + ", hiResImageUrl = " + hiResImageUri;
}

// ---------------------------------------------------------------------------------------
// Score
// ---------------------------------------------------------------------------------------

Engine::DateTime QKNativeScore::Date() const { return QKPlayGames::DateFromUnixMillis(timestampMillis); }

std::optional<QKNativeScore> QKNativeScore::FromJson(std::string_view json) {
    std::optional<Json> parsed = Parse(json);
    if (!parsed) return std::nullopt;
    return ScoreOf(*parsed);
}

std::optional<std::vector<QKNativeScore>> QKNativeScore::ArrayFromJson(std::string_view json) {
    return ArrayOf<QKNativeScore>(json, ScoreOf);
}

std::string QKNativeScore::ToString() const {
    return "[QKNativeScore] score = " + std::to_string(score) + ", timestampMillis = " + std::to_string(timestampMillis) +
           ", displayScore = " + displayScore + ", playerId = " + playerId + ", rank = " + std::to_string(rank);
}

// ---------------------------------------------------------------------------------------
// Achievement
// ---------------------------------------------------------------------------------------

Engine::DateTime QKNativeAchievement::LastReportedDate() const {
    return QKPlayGames::DateFromUnixMillis(lastUpdatedTimestamp);
}

std::optional<QKNativeAchievement> QKNativeAchievement::FromJson(std::string_view json) {
    std::optional<Json> parsed = Parse(json);
    if (!parsed) return std::nullopt;
    return AchievementOf(*parsed);
}

std::optional<std::vector<QKNativeAchievement>> QKNativeAchievement::ArrayFromJson(std::string_view json) {
    return ArrayOf<QKNativeAchievement>(json, AchievementOf);
}

std::string QKNativeAchievement::ToString() const {
    return "[QKNativeAchievement] id=" + id + ", name=" + name + ", desc=" + description +
           ", xpValue=" + std::to_string(xpValue) + ", state=" + std::string(::ToString(state)) +
           ", type=" + std::string(::ToString(type)) + ", lastUpdatedTimestamp=" + std::to_string(lastUpdatedTimestamp) +
           ", steps=" + std::to_string(currentSteps) + "/" + std::to_string(totalSteps) +
           ", revealedImageUri=" + revealedImageUri + ", unlockedImageUri=" + unlockedImageUri;
}
