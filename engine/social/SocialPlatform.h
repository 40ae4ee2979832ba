// The engine's social-platform interface: a local user with a profile, achievements,
// leaderboards with a time and a user scope, and scores. The engine itself implements none of
// it; a game layer registers its implementation with Social::SetActive, and the engine's
// social calls then land there. Without one, Social::Active() is null.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace Engine {

class Texture2D;

// A user's presence; Online is the first value.
enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
// The period a leaderboard covers.
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };
// Whose scores a leaderboard shows.
enum class UserScope { Global = 0, FriendsOnly = 1 };

// The rows of a leaderboard: from the 1-based rank `from`, `count` rows.
struct Range {
    int from = 0;
    int count = 0;
};

// One player as the platform knows them.
class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string id() const = 0;
    virtual std::string userName() const = 0;
    // The player's picture; null when the platform has none.
    virtual const Texture2D* image() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
};

// The player signed in on this device.
class ILocalUser : public virtual IUserProfile {
public:
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual bool authenticated() = 0;
    virtual std::vector<std::shared_ptr<IUserProfile>> friends() const = 0;
    virtual bool underage() = 0;
    // The same with a message beside the outcome.
    virtual void Authenticate(std::function<void(bool, std::string)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
};

// What an achievement is: its texts, points and picture.
class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
    virtual std::string id() const = 0;
    virtual bool hidden() const = 0;
    virtual std::string title() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual int points() const = 0;
    virtual const Texture2D* image() const = 0;
};

// The local player's progress on one achievement.
class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual double percentCompleted() const = 0;
    virtual void SetPercentCompleted(double percent) = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual DateTime lastReportedDate() const = 0;
    virtual void ReportProgress(std::function<void(bool)> callback) = 0;
};

// One score on one leaderboard.
class IScore {
public:
    virtual ~IScore() = default;
    virtual std::string leaderboardID() const = 0;
    virtual void SetLeaderboardID(std::string id) = 0;
    virtual std::int64_t value() const = 0;
    virtual void SetValue(std::int64_t value) = 0;
    virtual DateTime date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual int rank() const = 0;
    virtual void ReportScore(std::function<void(bool)> callback) = 0;
};

using ScoreList = std::vector<std::shared_ptr<IScore>>;

// One leaderboard and the scores last loaded into it.
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    virtual void LoadScores(std::function<void(bool)> callback) = 0;
    virtual bool loading() const = 0;
    virtual std::string id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual std::string title() const = 0;
    virtual unsigned maxRange() const = 0;
    virtual TimeScope timeScope() const = 0;
    virtual void SetTimeScope(TimeScope scope) = 0;
    virtual std::shared_ptr<IScore> localUserScore() const = 0;
    virtual const ScoreList& scores() const = 0;
    virtual Range range() const = 0;
    virtual void SetRange(Range range) = 0;
    virtual UserScope userScope() const = 0;
    virtual void SetUserScope(UserScope scope) = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
};

using AchievementList = std::vector<std::shared_ptr<IAchievement>>;
using AchievementDescriptionList = std::vector<std::shared_ptr<IAchievementDescription>>;
using UserProfileList = std::vector<std::shared_ptr<IUserProfile>>;

// A social platform. Lists that can be missing (no answer, unreadable answer) arrive as none.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual ILocalUser& localUser() = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) = 0;
    virtual void LoadAchievementDescriptions(std::function<void(std::optional<AchievementDescriptionList>)> callback) = 0;
    virtual void LoadAchievements(std::function<void(std::optional<AchievementList>)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardId, std::function<void(std::optional<ScoreList>)> callback) = 0;
    virtual void LoadScores(ILeaderboard& board, std::function<void(bool)> callback) = 0;
    virtual bool GetLoading(const ILeaderboard& board) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds, std::function<void(UserProfileList)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool, std::string)> callback) = 0;
    virtual void LoadFriends(ILocalUser& user, std::function<void(bool)> callback) = 0;
};

// The active social platform of the running engine, kept in the runtime's services.
class Social {
public:
    Social() = delete;
    // Makes `platform` the active one (null: none).
    static void SetActive(std::shared_ptr<ISocialPlatform> platform);
    // The active platform, or null.
    static ISocialPlatform* Active();
};

} // namespace Engine
