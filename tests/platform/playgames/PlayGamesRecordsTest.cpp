// The Play Games records as the Java side sends them: the enumerations' stored numbers, the
// time span sent for each time scope, what the readers accept and reject, the records' text
// forms, and how the engine-facing score and achievement take their values.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesRecords.h"
#include "platform/playgames/QKAchievementGPGS.h"
#include "platform/playgames/QKGPGSSettings.h"
#include "platform/playgames/QKLeaderboardGPGS.h"
#include "platform/playgames/QKSocialGPGS.h"

namespace {

// These numbers leave the program: leaderboard types, time spans and permissions are sent to Java
// as integers, and the achievement reader takes state and type by number. Reordering the
// enumerators, or inserting one in the middle, would still compile but change what is sent and
// read, so each number is written out here.
TEST(PlayGamesRecordsTest, Enumerations_KeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(QKLeaderboardType::CurrentPlayer), 0);
    EXPECT_EQ(static_cast<int>(QKLeaderboardType::Centered), 1);
    EXPECT_EQ(static_cast<int>(QKLeaderboardType::Top), 2);
    EXPECT_EQ(static_cast<int>(QKLeaderboardTimeSpan::Daily), 0);
    EXPECT_EQ(static_cast<int>(QKLeaderboardTimeSpan::Weekly), 1);
    EXPECT_EQ(static_cast<int>(QKLeaderboardTimeSpan::AllTime), 2);
    EXPECT_EQ(static_cast<int>(QKGooglePermission::Profile), 0);
    EXPECT_EQ(static_cast<int>(QKGooglePermission::DriveAppFolder), 1);
    EXPECT_EQ(static_cast<int>(QKGooglePermission::GamesLite), 2);
    EXPECT_EQ(static_cast<int>(QKAchievementState::Unlocked), 0);
    EXPECT_EQ(static_cast<int>(QKAchievementState::Revealed), 1);
    EXPECT_EQ(static_cast<int>(QKAchievementState::Hidden), 2);
    EXPECT_EQ(static_cast<int>(QKAchievementType::Standart), 0);
    EXPECT_EQ(static_cast<int>(QKAchievementType::Incremental), 1);
}

TEST(PlayGamesRecordsTest, TimeScopes_AreSentAsTheirSpans_AndAnyOtherValueAsAllTime) {
    // The casts of 7 and -1 make scopes that match none of the three named ones, one on each side
    // of them. They must map to AllTime rather than have their raw number passed on.
    const struct {
        Engine::TimeScope scope;
        QKLeaderboardTimeSpan span;
    } cases[] = {
        {Engine::TimeScope::Today, QKLeaderboardTimeSpan::Daily},
        {Engine::TimeScope::Week, QKLeaderboardTimeSpan::Weekly},
        {Engine::TimeScope::AllTime, QKLeaderboardTimeSpan::AllTime},
        {static_cast<Engine::TimeScope>(7), QKLeaderboardTimeSpan::AllTime},
        {static_cast<Engine::TimeScope>(-1), QKLeaderboardTimeSpan::AllTime},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QKSocialGPGS::TimeSpanOf(c.scope), c.span) << static_cast<int>(c.scope);
}

TEST(PlayGamesRecordsTest, Player_ReadsItsMembers_IgnoresOthers_AndHasItsTextForm) {
    const std::optional<QKNativeUserProfile> profile = QKNativeUserProfile::FromJson(
        R"({"id":"p1","name":"n","displayName":"Dee","title":"t","iconImageUri":"i","hiResImageUri":"h","extra":[1]})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->id, "p1");
    EXPECT_EQ(profile->displayName, "Dee");
    // The text form labels the images iconImageUrl and hiResImageUrl, while the JSON members read
    // above end in Uri. The two spellings are separate, and changing either one to match the other
    // breaks this test.
    EXPECT_EQ(profile->ToString(), "[QKNativeUserProfile] id = p1, name = n, displayName = Dee, title = t, "
                                   "iconImageUrl = i, hiResImageUrl = h");
}

TEST(PlayGamesRecordsTest, Readers_RejectTextsThatAreNotTheirRecord) {
    // The list covers an empty text, a text that is not JSON, valid JSON of the wrong kind, a
    // member of the wrong type and an object cut off before its closing brace. The last one has a
    // readable id, yet gives no record at all rather than a partly filled one.
    const char* players[] = {"", "not json", "[]", "null", "42", R"({"id":5})", R"({"id":"a")"};
    for (const char* text : players) EXPECT_FALSE(QKNativeUserProfile::FromJson(text)) << text;
    // Numbers are not converted to fit: a quoted 12 and the fraction 1.5 are both refused for an
    // integer member. 18446744073709551615 is 2^64 - 1, which is beyond a signed 64-bit value and
    // must be rejected rather than wrap to -1.
    const char* scores[] = {R"({"score":"12"})", R"({"score":1.5})", R"({"rank":18446744073709551615})",
                            R"([{"score":1}])"};
    for (const char* text : scores) EXPECT_FALSE(QKNativeScore::FromJson(text)) << text;
    // The bad values sit just outside their ranges: state 3 follows Hidden, which is 2, type -1
    // precedes Standart, which is 0, and 2147483648 is one more than a 32-bit int holds. An
    // unknown name such as "Locked" is refused too, not replaced by a default state.
    const char* achievements[] = {R"({"state":3})", R"({"state":"Locked"})", R"({"type":-1})",
                                  R"({"currentSteps":2147483648})", R"({"xpValue":true})"};
    for (const char* text : achievements) EXPECT_FALSE(QKNativeAchievement::FromJson(text)) << text;
    EXPECT_FALSE(QKNativeScore::ArrayFromJson(R"({"score":1})"));
    // One bad element rejects the whole array. The good first score is not returned alone, so a
    // caller never mistakes a damaged list for a short one.
    EXPECT_FALSE(QKNativeScore::ArrayFromJson(R"([{"score":1},"x"])"));
    EXPECT_FALSE(QKNativeAchievement::ArrayFromJson(R"([{"state":"Nope"}])"));
    // Well-formed, but nested past what the readers take.
    const std::string deep = "[" + std::string(70, '[') + std::string(70, ']') + "]";
    EXPECT_FALSE(QKNativeScore::ArrayFromJson(deep));
    // Sixty-four nested arrays still pass, while the text above reaches 71 levels: 70 brackets
    // inside one more pair.
    EXPECT_TRUE(QKPlayGames::NestingWithin(std::string(64, '[') + std::string(64, ']')));
    // Brackets inside a string value are plain characters. This text is a single object, one level
    // deep, so a check that counted every '[' without tracking quotes would refuse it wrongly.
    EXPECT_TRUE(QKPlayGames::NestingWithin(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"));
}

TEST(PlayGamesRecordsTest, Score_ReadsItsMembers_AndMissingOrNullOnesKeepTheirDefaults) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Reading it
    // through a double would give ...992, so the exact comparison below shows that the integer
    // path is kept.
    const std::optional<QKNativeScore> score = QKNativeScore::FromJson(
        R"({"score":9007199254740993,"timestampMillis":86400000,"displayScore":"9k","playerId":null,"rank":3})");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->score, 9007199254740993LL);
    EXPECT_EQ(score->displayScore, "9k");
    EXPECT_EQ(score->playerId, "");
    EXPECT_EQ(score->rank, 3);
    // 86400000 milliseconds are 24 * 60 * 60 * 1000, exactly one day, so the date is midnight UTC
    // on 2 January 1970.
    EXPECT_EQ(score->Date(), Engine::DateTime(1970, 1, 2, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(score->ToString(),
              "[QKNativeScore] score = 9007199254740993, timestampMillis = 86400000, displayScore = 9k, playerId = , rank = 3");
    // An empty object is a valid record with every member at its default, unlike an empty text,
    // which gives no record. Comparing the optional with a value also fails if nothing was read.
    EXPECT_EQ(QKNativeScore::FromJson("{}"), QKNativeScore());
}

TEST(PlayGamesRecordsTest, Achievement_TakesItsEnumerationsByNumberOrName_AndHasItsTextForm) {
    const std::optional<QKNativeAchievement> byNumber = QKNativeAchievement::FromJson(
        R"({"id":"a1","name":"First","description":"Do it","xpValue":50,"state":1,"type":1,)"
        R"("lastUpdatedTimestamp":1000,"currentSteps":3,"totalSteps":4,"revealedImageUri":"r","unlockedImageUri":"u"})");
    ASSERT_TRUE(byNumber);
    // This text differs from the one above only in giving state and type as names. Both must yield
    // equal records, so 1 and "Revealed" are interchangeable, as are 1 and "Incremental".
    const std::optional<QKNativeAchievement> byName = QKNativeAchievement::FromJson(
        R"({"id":"a1","name":"First","description":"Do it","xpValue":50,"state":"Revealed","type":"Incremental",)"
        R"("lastUpdatedTimestamp":1000,"currentSteps":3,"totalSteps":4,"revealedImageUri":"r","unlockedImageUri":"u"})");
    ASSERT_TRUE(byName);
    EXPECT_EQ(*byNumber, *byName);
    EXPECT_EQ(byNumber->state, QKAchievementState::Revealed);
    EXPECT_EQ(byNumber->ToString(), "[QKNativeAchievement] id=a1, name=First, desc=Do it, xpValue=50, state=Revealed, "
                                    "type=Incremental, lastUpdatedTimestamp=1000, steps=3/4, revealedImageUri=r, "
                                    "unlockedImageUri=u");
}

TEST(PlayGamesRecordsTest, Dates_AreTheEpochPlusMilliseconds_HeldToTheCalendar) {
    EXPECT_EQ(QKPlayGames::DateFromUnixMillis(0).Ticks(), Engine::DateTime::UnixEpochTicks);
    // A tick is 100 nanoseconds, so one millisecond is 10,000 ticks. Times before 1970 are valid
    // and simply count backwards.
    EXPECT_EQ(QKPlayGames::DateFromUnixMillis(-1).Ticks(), Engine::DateTime::UnixEpochTicks - 10'000);
    // INT64_MIN milliseconds times 10,000 does not fit in 64 bits, so the limits have to be
    // applied without relying on the plain product. The result stops at the first or last moment
    // the calendar has instead of wrapping to some unrelated date.
    EXPECT_EQ(QKPlayGames::DateFromUnixMillis(INT64_MIN).Ticks(), Engine::DateTime::MinTicks);
    EXPECT_EQ(QKPlayGames::DateFromUnixMillis(INT64_MAX).Ticks(), Engine::DateTime::MaxTicks);
}

TEST(PlayGamesRecordsTest, PercentCompleted_FollowsTheTypeStepsAndState) {
    const struct {
        QKAchievementType type;
        QKAchievementState state;
        int current, total;
        double percent;
    } cases[] = {
        {QKAchievementType::Incremental, QKAchievementState::Revealed, 3, 4, 75.0},
        {QKAchievementType::Incremental, QKAchievementState::Unlocked, 5, 0, 0.0},
        {QKAchievementType::Incremental, QKAchievementState::Revealed, 1, -2, 0.0},
        {QKAchievementType::Incremental, QKAchievementState::Revealed, 1, 3, 100.0 / 3.0},
        {QKAchievementType::Standart, QKAchievementState::Unlocked, 0, 0, 100.0},
        {QKAchievementType::Standart, QKAchievementState::Revealed, 4, 4, 0.0},
        {QKAchievementType::Standart, QKAchievementState::Hidden, 0, 0, 0.0},
    };
    // An incremental achievement goes by its steps alone: 3 of 4 gives 75, and a total of 0 or -2
    // gives 0 without dividing, even when the state is Unlocked. A Standart one goes by its state
    // alone: Unlocked gives 100 with no steps at all, and Revealed gives 0 even at 4 of 4.
    for (const auto& c : cases) {
        QKNativeAchievement native;
        native.type = c.type;
        native.state = c.state;
        native.currentSteps = c.current;
        native.totalSteps = c.total;
        EXPECT_DOUBLE_EQ(QKAchievementGPGS::CalculatePercentCompleted(native), c.percent)
            << ToString(c.type) << " " << ToString(c.state) << " " << c.current << "/" << c.total;
    }
}

TEST(PlayGamesRecordsTest, Achievement_TakesTheRecordsValues_WithOneDescriptionForBothTexts) {
    QKNativeAchievement native;
    native.id = "a";
    native.name = "Title";
    native.description = "Desc";
    // The record holds 64 bits and points() fewer, so only the low 32 bits survive: 2^32 + 7
    // becomes 7. The value is cut, not held to the largest int.
    native.xpValue = (1LL << 32) + 7;
    native.state = QKAchievementState::Hidden;
    native.lastUpdatedTimestamp = 1000;
    const QKAchievementGPGS achievement(native);
    EXPECT_EQ(achievement.id(), "a");
    EXPECT_EQ(achievement.title(), "Title");
    EXPECT_EQ(achievement.achievedDescription(), "Desc");
    EXPECT_EQ(achievement.unachievedDescription(), "Desc");
    EXPECT_EQ(achievement.points(), 7);
    EXPECT_TRUE(achievement.hidden());
    EXPECT_FALSE(achievement.completed());
    // 1000 milliseconds times 10,000 ticks is 10,000,000 ticks, one second past the epoch.
    EXPECT_EQ(achievement.lastReportedDate().Ticks(), Engine::DateTime::UnixEpochTicks + 1000 * 10'000LL);
    // No image object is made from the record, so code that shows achievements must cope with null
    // here.
    EXPECT_EQ(achievement.image(), nullptr);
}

TEST(PlayGamesRecordsTest, Score_TakesTheRecordsValues_WithTheRankCutTo32Bits) {
    QKNativeScore native;
    native.score = 1LL << 40;
    native.displayScore = "1T";
    native.playerId = "p";
    // The score value and the rank are treated differently: 2^40 comes through value() whole,
    // while the rank 2^32 + 5 loses its high bits and reads as 5.
    native.rank = (1LL << 32) + 5;
    native.timestampMillis = 2000;
    const QKScoreGPGS score("board", native);
    EXPECT_EQ(score.leaderboardID(), "board");
    EXPECT_EQ(score.value(), 1LL << 40);
    EXPECT_EQ(score.formattedValue(), "1T");
    EXPECT_EQ(score.userID(), "p");
    EXPECT_EQ(score.rank(), 5);
    EXPECT_EQ(score.date(), native.Date());
}

TEST(PlayGamesRecordsTest, Leaderboard_HasItsDefaults) {
    const auto board = QKLeaderboardGPGS::Create();
    EXPECT_EQ(board->title(), "Default");
    EXPECT_EQ(board->maxRange(), 25u);
    EXPECT_EQ(board->timeScope(), Engine::TimeScope::AllTime);
    EXPECT_EQ(board->LeaderboardType(), QKLeaderboardType::CurrentPlayer);
    EXPECT_FALSE(board->loading());
    // Both settings are given at creation, and neither call starts a load, which is why the
    // default board above reports that it is not loading.
    const auto configured = QKLeaderboardGPGS::Create(QKLeaderboardType::Top, Engine::TimeScope::Week);
    EXPECT_EQ(configured->LeaderboardType(), QKLeaderboardType::Top);
    EXPECT_EQ(configured->timeScope(), Engine::TimeScope::Week);
}

TEST(PlayGamesRecordsTest, Settings_CarryTheThreeGradleLines) {
    // The dollar names must reach the build script unexpanded, and the inner double quotes are
    // part of each value, because Groovy replaces $NAME only inside double-quoted strings. The
    // vectors are compared element by element, so the order counts as well.
    EXPECT_EQ(QKGPGSSettings::DependenciesGradleElements(),
              (std::vector<std::string>{
                  "compile \"com.google.android.gms:play-services-auth:$GOOGLE_PLAY_SERVICES\"",
                  "compile \"com.google.android.gms:play-services-games:$GOOGLE_PLAY_SERVICES\"",
                  "compile \"com.android.support:support-fragment:$SUPPORT_V7\""}));
}

} // namespace
