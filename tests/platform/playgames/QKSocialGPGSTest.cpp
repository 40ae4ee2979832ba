// The Play Games social platform against fake Java classes: what each request sends, how the
// answers come back as records, and that a text the readers reject leaves what the wrapper
// knows as it was.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/social/SocialPlatform.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/scenes/WaitScreen.h"
#include "platform/playgames/QKAchievementGPGS.h"
#include "platform/playgames/QKLeaderboardGPGS.h"
#include "platform/playgames/QKLocalUserGPGS.h"
#include "platform/playgames/QKSocialGPGS.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

using Engine::JavaValue;

// One bare object is the form expected for CurrentPlayer. The other types expect an array, so the
// tests reuse this same text as a wrong answer for them.
constexpr const char* SCORE_JSON = R"({"score":120,"timestampMillis":0,"displayScore":"120","playerId":"me","rank":4})";

// The fakes record every call, including those no handler answers, so tests can check both what
// was sent and that nothing was sent.
class QKSocialGPGSTest : public ::testing::Test {
protected:
    QKSocialGPGSTest()
        : social(Engine::FakeJavaClass::Install("com.trandle.QKSocialGPGS.QKSocialGPGS")),
          user(Engine::FakeJavaClass::Install("com.trandle.QKSocialGPGS.QKLocalUserGPGS")) {}
    ~QKSocialGPGSTest() override { Engine::JavaBridge::Reset(); }

    // Each score load is answered with the next of `answers` at once.
    void AnswerScoreLoads(std::vector<std::string> answers) {
        // The handler outlives this function, so it shares ownership of the queue instead of
        // referring to the parameter.
        auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
        social->AnswerWith(QKSocialGPGS::METHOD_LOAD_SCORES, [queue](const std::vector<JavaValue>& args) {
            // Once the answers run out, the request is still recorded but its callback never runs,
            // which leaves that load pending.
            if (queue->empty()) return JavaValue();
            const std::string next = queue->front();
            // The answer is removed before the callback runs because the callback may start
            // another load from inside it, as a Top board does for the local player's row. That
            // inner load would otherwise receive the same answer again.
            queue->erase(queue->begin());
            args[4].AsProxy()->Invoke("OnCallback", {next});
            return JavaValue();
        });
    }

    // The result has two levels: no value means the callback was given no list, and an empty list
    // means it was given one without scores. `called` keeps the first apart from a callback that
    // never ran. Capturing locals by reference works because the fake answers before LoadScores
    // returns.
    std::optional<Engine::ScoreList> LoadScores(QKLeaderboardType type, const std::string& answer) {
        AnswerScoreLoads({answer});
        std::optional<Engine::ScoreList> got;
        bool called = false;
        QKSocialGPGS::Instance().LoadScores("board", type, Engine::TimeScope::AllTime, 10,
                                            [&](std::optional<Engine::ScoreList> scores) {
                                                called = true;
                                                got = std::move(scores);
                                            });
        EXPECT_TRUE(called);
        return got;
    }

    Engine::Harness harness;
    TestSupport::ScopedDebugBuild debugBuild;
    std::shared_ptr<Engine::FakeJavaClass> social;
    std::shared_ptr<Engine::FakeJavaClass> user;
};

TEST_F(QKSocialGPGSTest, Activate_MakesItTheActivePlatform_AndStartsWithoutAnEmptyWebClientId) {
    Engine::LogCapture log;
    QKSocialGPGS& instance = QKSocialGPGS::Activate();
    EXPECT_EQ(Engine::Social::Active(), &instance);
    EXPECT_TRUE(log.Contains("Activate social for Android"));
    const auto args = social->LastArgs(QKSocialGPGS::METHOD_INIT);
    ASSERT_TRUE(args);
    ASSERT_EQ(args->size(), 1u);
    // Without a web client id, Java gets null rather than an empty string, so the single argument
    // is still there but holds nothing.
    EXPECT_TRUE((*args)[0].IsNull());
    EXPECT_FALSE(instance.IsRequestAuthCode());
    EXPECT_EQ(instance.GetServerAuthCode(), "");
    // As no auth code was requested, the empty result above comes back without asking Java.
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_GET_SERVER_AUTH_CODE), 0u);
}

TEST_F(QKSocialGPGSTest, ReportProgress_SendsAnUnlockOnlyForExactlyAHundred) {
    social->AnswerWith(QKSocialGPGS::METHOD_UNLOCK_ACHIEVEMENT, [](const std::vector<JavaValue>& args) {
        args[1].AsProxy()->Invoke("OnCallback", {true});
        return JavaValue();
    });
    std::vector<bool> answers;
    // 99.9 is answered with false straight away and never reaches Java. There is no rounding up,
    // so a caller whose sum ends just short of 100 unlocks nothing.
    QKSocialGPGS::Instance().ReportProgress("ach", 99.9, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_UNLOCK_ACHIEVEMENT), 0u);
    QKSocialGPGS::Instance().ReportProgress("ach", 100.0, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ((*social->LastArgs(QKSocialGPGS::METHOD_UNLOCK_ACHIEVEMENT))[0].AsString(), "ach");
}

TEST_F(QKSocialGPGSTest, AnIncrementalAchievement_ThrowsInsteadOfReporting) {
    QKNativeAchievement native;
    native.type = QKAchievementType::Incremental;
    QKAchievementGPGS incremental(native);
    EXPECT_THROW(incremental.ReportProgress({}), Cairn::NotImplementedException);
    // The exception comes before any request, so a failed report leaves nothing half done on the
    // Java side.
    EXPECT_EQ(social->Calls().size(), 0u);
}

TEST_F(QKSocialGPGSTest, LoadScores_SendsItsArguments_AndReadsTheAnswerByType) {
    // With no answers queued the callback never runs, so this part looks only at the arguments:
    // board, type, span and count, with the callback proxy following at index 4.
    AnswerScoreLoads({});
    QKSocialGPGS::Instance().LoadScores("b", QKLeaderboardType::Top, static_cast<Engine::TimeScope>(9), 7,
                                        [](std::optional<Engine::ScoreList>) {});
    const auto args = social->LastArgs(QKSocialGPGS::METHOD_LOAD_SCORES);
    ASSERT_TRUE(args);
    EXPECT_EQ((*args)[0].AsString(), "b");
    EXPECT_EQ((*args)[1].Type(), Engine::JavaType::Int);
    EXPECT_EQ((*args)[1].AsInt(), 2);
    // Scope 9 is none of the named ones, so it is sent as AllTime, which is 2. The type above is
    // also 2, but there it stands for Top.
    EXPECT_EQ((*args)[2].AsInt(), 2);
    EXPECT_EQ((*args)[3].AsInt(), 7);

    const struct {
        QKLeaderboardType type;
        std::string answer;
        // No value stands for a null list and 0 for an empty one. An empty answer gives null,
        // while a text of the wrong shape, such as an array for CurrentPlayer, a bare object for
        // Top or broken JSON, gives an empty list.
        std::optional<std::size_t> count;
    } cases[] = {
        {QKLeaderboardType::CurrentPlayer, "", std::nullopt},
        {QKLeaderboardType::Top, "", std::nullopt},
        {QKLeaderboardType::CurrentPlayer, SCORE_JSON, 1},
        {QKLeaderboardType::CurrentPlayer, std::string("[") + SCORE_JSON + "]", 0},
        {QKLeaderboardType::Top, std::string("[") + SCORE_JSON + "," + SCORE_JSON + "]", 2},
        {QKLeaderboardType::Centered, "[]", 0},
        {QKLeaderboardType::Top, SCORE_JSON, 0},
        {QKLeaderboardType::Top, "{broken", 0},
    };
    for (const auto& c : cases) {
        const std::optional<Engine::ScoreList> scores = LoadScores(c.type, c.answer);
        ASSERT_EQ(scores.has_value(), c.count.has_value()) << c.answer;
        if (!scores) continue;
        EXPECT_EQ(scores->size(), *c.count) << c.answer;
        for (const auto& score : *scores) {
            // The answer text carries no board id, so this one must come from the request.
            EXPECT_EQ(score->leaderboardID(), "board");
            EXPECT_EQ(score->value(), 120);
            EXPECT_EQ(score->rank(), 4);
        }
    }
    // One call was made before the table and one for each of its eight rows, nine in all, so no
    // row sends a second request.
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_LOAD_SCORES), 1u + std::size(cases));
}

TEST_F(QKSocialGPGSTest, LoadScores_WithoutACallback_SendsNothing) {
    // With nobody to receive the answer, the request is dropped before it reaches Java.
    QKSocialGPGS::Instance().LoadScores("b", QKLeaderboardType::Top, Engine::TimeScope::Today, 5, nullptr);
    QKSocialGPGS::Instance().LoadAchievements(nullptr);
    EXPECT_EQ(social->Calls().size(), 0u);
}

TEST_F(QKSocialGPGSTest, Leaderboard_EmptyAnswer_ReportsFalseAndKeepsItsScores) {
    auto board = QKLeaderboardGPGS::Create();
    board->SetId("b");
    AnswerScoreLoads({SCORE_JSON, ""});
    std::vector<bool> answers;
    board->LoadScores([&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(board->scores().size(), 1u);
    // The second answer is the empty one. It must end the loading state and report false, but
    // leave the score from the first load in place.
    board->LoadScores([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(board->scores().size(), 1u);
    EXPECT_FALSE(board->loading());
}

TEST_F(QKSocialGPGSTest, Leaderboard_TopLoadsTheLocalPlayersRowNext) {
    auto board = QKLeaderboardGPGS::Create(QKLeaderboardType::Top, Engine::TimeScope::Week);
    board->SetId("b");
    std::vector<std::vector<JavaValue>> sent;
    std::vector<std::shared_ptr<Engine::AndroidJavaProxy>> pending;
    // The proxies are kept instead of being answered at once, so the board can be examined between
    // its two requests.
    social->AnswerWith(QKSocialGPGS::METHOD_LOAD_SCORES, [&](const std::vector<JavaValue>& args) {
        sent.push_back(args);
        pending.push_back(args[4].AsProxy());
        return JavaValue();
    });
    std::vector<bool> answers;
    board->LoadScores([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(board->loading());
    EXPECT_TRUE(QKSocialGPGS::Instance().GetLoading(*board));
    pending[0]->Invoke("OnCallback", {std::string("[") + SCORE_JSON + "," + SCORE_JSON + "]"});
    // The first answer has to trigger the second request from inside its callback. The check stops
    // the test here if it did not, since the lines below index the second entry.
    ASSERT_EQ(sent.size(), 2u);
    // The caller hears nothing until the second answer is in, so when its callback runs, both the
    // rows and the local player's score are available.
    EXPECT_TRUE(board->loading());
    EXPECT_TRUE(answers.empty());
    // The follow-up asks for type 0, CurrentPlayer, and keeps the board's own span, 1 for Weekly,
    // so the player's row covers the same period as the list. Its count is -1 instead of the
    // board's range.
    EXPECT_EQ(sent[1][1].AsInt(), 0);
    EXPECT_EQ(sent[1][2].AsInt(), 1);
    EXPECT_EQ(sent[1][3].AsInt(), -1);
    pending[1]->Invoke("OnCallback", {std::string(SCORE_JSON)});
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(board->loading());
    EXPECT_EQ(board->scores().size(), 2u);
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->userID(), "me");
}

TEST_F(QKSocialGPGSTest, Leaderboard_TopAnswerThatIsNotAnArray_ReportsFalse) {
    auto board = QKLeaderboardGPGS::Create(QKLeaderboardType::Top, Engine::TimeScope::AllTime);
    AnswerScoreLoads({SCORE_JSON});
    // It starts as true, so the false below can only come from the callback.
    bool answer = true;
    board->LoadScores([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(board->scores().empty());
    // A failed list ends the load: the request for the local player's row is not sent.
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_LOAD_SCORES), 1u);
}

TEST_F(QKSocialGPGSTest, Leaderboard_AnAnswerAfterTheLastOwnerLetGo_IsDropped) {
    std::shared_ptr<Engine::AndroidJavaProxy> pending;
    social->AnswerWith(QKSocialGPGS::METHOD_LOAD_SCORES, [&](const std::vector<JavaValue>& args) {
        pending = args[4].AsProxy();
        return JavaValue();
    });
    bool called = false;
    auto board = QKLeaderboardGPGS::Create();
    board->LoadScores([&](bool) { called = true; });
    // The test holds the only owner, so the board is gone here while Java still has the proxy. The
    // pending request must neither keep the board alive nor touch it when the answer comes.
    board.reset();
    ASSERT_TRUE(pending);
    pending->Invoke("OnCallback", {std::string(SCORE_JSON)});
    EXPECT_FALSE(called);
}

TEST_F(QKSocialGPGSTest, Leaderboard_AJavaErrorReachesTheCaller_AndLeavesItNotLoading) {
    social->Fail(QKSocialGPGS::METHOD_LOAD_SCORES, "java.lang.IllegalStateException: not signed in");
    auto board = QKLeaderboardGPGS::Create();
    // A board sends its request even without a callback, unlike QKSocialGPGS::LoadScores. The
    // loading flag has to be cleared when the Java call throws, as no answer will arrive to clear
    // it.
    EXPECT_THROW(board->LoadScores(nullptr), Engine::AndroidJavaException);
    EXPECT_FALSE(board->loading());
    EXPECT_THROW(board->LoadLocalUserScore(nullptr), Engine::AndroidJavaException);
    EXPECT_FALSE(board->loading());
}

TEST_F(QKSocialGPGSTest, LoadAchievements_ReadsTheArray_AndARejectedTextGivesNullWithALogLine) {
    std::string answer;
    social->AnswerWith(QKSocialGPGS::METHOD_LOAD_ACHIEVEMENTS, [&](const std::vector<JavaValue>& args) {
        args[0].AsProxy()->Invoke("OnCallback", {answer});
        return JavaValue();
    });
    std::optional<Engine::AchievementList> got;
    auto load = [&] {
        // The old result is cleared first, so a list left from the previous load cannot pass for
        // the new one.
        got.reset();
        QKSocialGPGS::Instance().LoadAchievements([&](std::optional<Engine::AchievementList> list) { got = std::move(list); });
    };
    // The first entry has no type and still gives 100 for Unlocked, so a missing type means
    // Standart. The second is incremental with 1 of 4 steps, which is 25.
    answer = R"([{"id":"a","state":"Unlocked"},{"id":"b","type":1,"currentSteps":1,"totalSteps":4}])";
    load();
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ((*got)[0]->id(), "a");
    EXPECT_DOUBLE_EQ((*got)[0]->percentCompleted(), 100.0);
    EXPECT_DOUBLE_EQ((*got)[1]->percentCompleted(), 25.0);

    std::optional<Engine::AchievementDescriptionList> descriptions;
    // The descriptions come from the same Java method and the same text, as the handler above is
    // the only one set.
    QKSocialGPGS::Instance().LoadAchievementDescriptions(
        [&](std::optional<Engine::AchievementDescriptionList> list) { descriptions = std::move(list); });
    ASSERT_TRUE(descriptions);
    EXPECT_EQ((*descriptions)[1]->id(), "b");

    for (const char* bad : {"", "{}", "[{\"state\":9}]", "[1"}) {
        Engine::LogCapture log;
        answer = bad;
        load();
        EXPECT_FALSE(got) << bad;
        // Each bad text gives null, including valid JSON that is not an array. The log line is
        // checked only for texts that are not empty.
        if (*bad) {
            EXPECT_TRUE(log.Contains("QKSocialGPGS.LoadAchievements")) << bad;
        }
    }
}

TEST_F(QKSocialGPGSTest, SignIn_TakesThePlayersIdAndDisplayName_AndARejectedTextKeepsThem) {
    std::string player = R"({"id":"g1","name":"gname","displayName":"Gee"})";
    bool signIn = true;
    // The handlers refer to `player` and `signIn`, so assigning to those variables changes the
    // next answer without installing anything again.
    user->AnswerWith(QKLocalUserGPGS::METHOD_AUTHENTICATE, [&](const std::vector<JavaValue>& args) {
        args[0].AsProxy()->Invoke("OnCallback", {signIn});
        return JavaValue();
    });
    user->AnswerWith(QKLocalUserGPGS::METHOD_GET_CURRENT_PLAYER_JSON, [&](const std::vector<JavaValue>&) {
        return JavaValue(player);
    });
    QKLocalUserGPGS& local = QKLocalUserGPGS::Instance();
    std::vector<bool> answers;
    local.Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(local.id(), "g1");
    // The user name is taken from displayName, "Gee", and not from the member called name.
    EXPECT_EQ(local.userName(), "Gee");

    const char* rejected[] = {"not json", R"({"id":7})", "[]", ""};
    for (const char* text : rejected) {
        Engine::LogCapture log;
        player = text;
        // Signing in and reading the profile are separate results: the caller still gets true when
        // the profile text is rejected, and the id and name of the last good one stay.
        local.Authenticate([&](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(local.id(), "g1") << text;
        EXPECT_EQ(local.userName(), "Gee") << text;
        if (*text) {
            EXPECT_TRUE(log.Contains("QKLocalUserGPGS")) << text;
        }
    }

    signIn = false;
    player = R"({"id":"other","displayName":"Other"})";
    local.Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(local.id(), "g1");
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, false}));
    // The profile is asked for once after the first sign-in and once for each of the four rejected
    // texts. The failed sign-in does not ask, so its "other" player is never seen.
    EXPECT_EQ(user->CallCount(QKLocalUserGPGS::METHOD_GET_CURRENT_PLAYER_JSON), 5u);
}

TEST_F(QKSocialGPGSTest, UnimplementedOperations_Throw) {
    auto board = QKLeaderboardGPGS::Create();
    // These calls throw instead of returning an empty result, so code written against the general
    // social interface must not use them on this platform.
    EXPECT_THROW(board->range(), Cairn::NotImplementedException);
    EXPECT_THROW(board->SetUserScope(Engine::UserScope::Global), Cairn::NotImplementedException);
    EXPECT_THROW(board->SetUserFilter({}), Cairn::NotImplementedException);
    EXPECT_THROW(QKLocalUserGPGS::Instance().friends(), Cairn::NotImplementedException);
    EXPECT_THROW(QKLocalUserGPGS::Instance().LoadFriends({}), Cairn::NotImplementedException);
}

TEST_F(QKSocialGPGSTest, ScoresAndPermissions_TravelAsTheirJavaKinds) {
    social->Answer(QKSocialGPGS::METHOD_HAS_PERMISSION, true);
    EXPECT_TRUE(QKSocialGPGS::Instance().HasPermission(QKGooglePermission::GamesLite));
    EXPECT_EQ((*social->LastArgs(QKSocialGPGS::METHOD_HAS_PERMISSION))[0].AsInt(), 2);
    QKNativeScore native;
    // 2^35 does not fit in 32 bits, so the score has to travel as a Java long. Sent as an int it
    // would arrive as 0, since its low 32 bits are all zero.
    native.score = 1LL << 35;
    QKScoreGPGS score("lb", native);
    score.ReportScore(nullptr);
    const auto args = social->LastArgs(QKSocialGPGS::METHOD_SUBMIT_SCORE);
    ASSERT_TRUE(args);
    EXPECT_EQ((*args)[0].Type(), Engine::JavaType::Long);
    EXPECT_EQ((*args)[0].AsLong(), 1LL << 35);
    EXPECT_EQ((*args)[1].AsString(), "lb");
    // Even with a null callback a proxy is sent, so a report without a listener still reaches Java
    // with its full set of arguments.
    EXPECT_EQ((*args)[2].Type(), Engine::JavaType::Proxy);
    EXPECT_EQ(QKSocialGPGS::Instance().CreateLeaderboard()->maxRange(), 25u);
}

} // namespace
