// The Play Games saved games against fake Java classes: the start with and without a
// signed-in player, the permission gate, the values and their conversions, the cloud text,
// and how load and save answers are applied: a failed save or an empty or unreadable load
// keeps the local values.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "platform/playgames/QKSavedGamesGPGS.h"
#include "platform/playgames/QKSocialGPGS.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

using Engine::JavaValue;
using Saved = QKSavedGamesGPGS;

// The tests play the Java side by hand. The fakes answer questions about sign-in and permissions
// from two flags, and keep the callback proxies the code registers, so a test decides when a save
// or load is answered and with what. Since the flags are read at each call, changing one takes
// effect from the next question on.
class QKSavedGamesGPGSTest : public ::testing::Test {
protected:
    QKSavedGamesGPGSTest()
        : social(Engine::FakeJavaClass::Install("com.trandle.QKSocialGPGS.QKSocialGPGS")),
          user(Engine::FakeJavaClass::Install("com.trandle.QKSocialGPGS.QKLocalUserGPGS")),
          saved(Engine::FakeJavaClass::Install("com.trandle.QKSocialGPGS.QKSavedGamesGPGS")) {
        social->AnswerWith(QKSocialGPGS::METHOD_HAS_PERMISSION,
                           [this](const std::vector<JavaValue>&) { return JavaValue(permissions); });
        user->AnswerWith("QKLocalUserGPGSIsAuthenticated",
                         [this](const std::vector<JavaValue>&) { return JavaValue(signedIn); });
        // The position of the proxies is part of the contract with Java: the save callback comes
        // first and the load callback second. Swapping them would hand a load's text to the code
        // that expects a bool.
        saved->AnswerWith(Saved::METHOD_SET_CALLBACKS, [this](const std::vector<JavaValue>& args) {
            saveProxy = args[0].AsProxy();
            loadProxy = args[1].AsProxy();
            return JavaValue();
        });
    }
    // The fakes' handlers capture this fixture. The destructor's body runs before any member is
    // destroyed, so the bridge is reset while the harness and the flags still exist.
    ~QKSavedGamesGPGSTest() override { Engine::JavaBridge::Reset(); }

    // Signed in with both permissions, started, and the first load answered with `cloud`.
    void Start(const std::string& cloud = "") {
        // The flags must be set before Initialize. Signed out, it would take the sign-in path and
        // register no callbacks, leaving loadProxy null; without permissions the first load would
        // not be sent.
        signedIn = true;
        permissions = true;
        Saved::Initialize();
        ASSERT_TRUE(loadProxy);
        // With the default empty text this answer counts as a failed load, so IsLoaded stays
        // false. Tests that need a loaded state pass a JSON object instead.
        loadProxy->Invoke("OnCallback", {cloud});
    }

    std::size_t Saves() const { return saved->CallCount(Saved::METHOD_SAVE_GAME_PROGRESS); }
    // Call this only after a save has been sent: LastArgs gives an optional, which is dereferenced
    // here without a check.
    std::string LastSaved() const { return (*saved->LastArgs(Saved::METHOD_SAVE_GAME_PROGRESS))[0].AsString(); }

    // Members are built in the order they are declared, so the harness exists before the fakes are
    // installed and is destroyed after them.
    Engine::Harness harness;
    TestSupport::ScopedDebugBuild debugBuild;
    std::shared_ptr<Engine::FakeJavaClass> social;
    std::shared_ptr<Engine::FakeJavaClass> user;
    std::shared_ptr<Engine::FakeJavaClass> saved;
    bool signedIn = false;
    bool permissions = false;
    std::shared_ptr<Engine::AndroidJavaProxy> saveProxy;
    std::shared_ptr<Engine::AndroidJavaProxy> loadProxy;
};

TEST_F(QKSavedGamesGPGSTest, Initialize_WithThePlayerSignedIn_RegistersTheCallbacksAndLoadsOnce) {
    Engine::LogCapture log;
    Start();
    // Start has already initialized once, so this second call must do nothing. The counts below
    // would be 2 if it registered or loaded again.
    Saved::Initialize();
    EXPECT_EQ(saved->CallCount(Saved::METHOD_INIT), 1u);
    EXPECT_EQ(saved->CallCount(Saved::METHOD_SET_CALLBACKS), 1u);
    EXPECT_EQ(saved->CallCount(Saved::METHOD_LOAD_GAME_PROGRESS), 1u);
    EXPECT_EQ(user->CallCount("QKLocalUserGPGSAuthenticate"), 0u);
    EXPECT_TRUE(log.Contains("QKSavedGamesGPGS Initialized"));
    EXPECT_TRUE(log.Contains("Load GameProgress"));
}

TEST_F(QKSavedGamesGPGSTest, Initialize_SignedOut_SignsInAndComesBackOnSuccessOnly) {
    std::shared_ptr<Engine::AndroidJavaProxy> signIn;
    user->AnswerWith("QKLocalUserGPGSAuthenticate", [&](const std::vector<JavaValue>& args) {
        signIn = args[0].AsProxy();
        return JavaValue();
    });
    Saved::Initialize();
    ASSERT_TRUE(signIn);
    EXPECT_EQ(saved->CallCount(Saved::METHOD_SET_CALLBACKS), 0u);
    // A refused sign-in must not run the start again, or a player who declines would be asked in a
    // loop. The init count therefore stays at 1.
    signIn->Invoke("OnCallback", {false});
    EXPECT_EQ(saved->CallCount(Saved::METHOD_INIT), 1u);
    EXPECT_FALSE(Saved::IsAuthenticated());

    Saved::Initialize();
    // The flag has to change before the callback runs, because success goes through Initialize
    // again, which asks Java whether the player is signed in. The init count reaches 3 that way:
    // the two direct calls and this return. Only the last one registers the callbacks.
    signedIn = true;
    signIn->Invoke("OnCallback", {true});
    EXPECT_EQ(saved->CallCount(Saved::METHOD_INIT), 3u);
    EXPECT_EQ(saved->CallCount(Saved::METHOD_SET_CALLBACKS), 1u);
}

TEST_F(QKSavedGamesGPGSTest, WithoutStartOrPermissions_SettersStoreLocallyAndNothingIsSent) {
    // The third argument asks for a save right away. Before the start, the value is stored but the
    // request ends so early that not even the permissions are asked for.
    Saved::SetInt("coins", 5, true);
    EXPECT_EQ(Saved::GetInt("coins"), 5);
    EXPECT_EQ(Saves(), 0u);
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_HAS_PERMISSION), 0u);

    signedIn = true;
    Saved::Initialize();
    permissions = false;
    Saved::SetInt("coins", 6, true);
    Saved::LoadGameProgress();
    Saved::DeleteGameProgress();
    EXPECT_EQ(Saves(), 0u);
    EXPECT_EQ(saved->CallCount(Saved::METHOD_DELETE_GAME_PROGRESS), 0u);
    // The start's load, the save, the load and the delete each asked once: the first
    // permission missing, the second is never asked.
    EXPECT_EQ(social->CallCount(QKSocialGPGS::METHOD_HAS_PERMISSION), 4u);
    // The number 1 is QKGooglePermission::DriveAppFolder, so that is the permission asked for
    // first.
    EXPECT_EQ((*social->LastArgs(QKSocialGPGS::METHOD_HAS_PERMISSION))[0].AsInt(), 1);
}

TEST_F(QKSavedGamesGPGSTest, AFailedSave_KeepsTheLocalValues_MarksThemUnsaved_AndTheNextSaveSendsThem) {
    Start(R"({"coins":1})");
    Saved::SetInt("coins", 40, true);
    // Sending is not enough to count as saved; the progress stays marked until Java answers true.
    EXPECT_TRUE(Saved::HasUnsavedProgress());
    std::vector<bool> savedAnswers;
    Saved::OnProgressSaved() += [&](bool ok) { savedAnswers.push_back(ok); };
    saveProxy->Invoke("OnCallback", {false});
    EXPECT_EQ(savedAnswers, (std::vector<bool>{false}));
    EXPECT_EQ(saved->CallCount(Saved::METHOD_LOAD_GAME_PROGRESS), 1u) << "a failed save loads nothing over the values";
    EXPECT_EQ(Saved::GetInt("coins"), 40);
    EXPECT_TRUE(Saved::IsLoaded());
    EXPECT_TRUE(Saved::HasUnsavedProgress());

    // No value has changed since the failed answer, so this shows that a plain Save sends the kept
    // values again without another Set.
    Saved::Save();
    EXPECT_EQ(LastSaved(), R"({"coins":40})");
    saveProxy->Invoke("OnCallback", {true});
    EXPECT_FALSE(Saved::HasUnsavedProgress());
    EXPECT_EQ(savedAnswers, (std::vector<bool>{false, true}));
}

TEST_F(QKSavedGamesGPGSTest, AChangeMadeWhileASaveIsOnItsWay_StaysUnsavedAfterItSucceeds) {
    Start();
    Saved::SetInt("a", 1, true);
    // This value is set after {"a":1} was sent and asks for no save of its own. Success covers
    // only what was sent, so simply clearing the mark on every true answer would lose track of
    // "b".
    Saved::SetInt("b", 2);
    saveProxy->Invoke("OnCallback", {true});
    EXPECT_TRUE(Saved::HasUnsavedProgress());
}

TEST_F(QKSavedGamesGPGSTest, AnEmptyOrUnreadableLoad_KeepsTheLocalValues_AndReportsFalse) {
    Start(R"({"level":3})");
    ASSERT_TRUE(Saved::IsLoaded());
    // This value exists only locally, so it would vanish if a bad answer cleared or replaced the
    // values, even with "level" restored.
    Saved::SetString("name", "local");
    // Several of these are valid JSON, but only an object can hold the progress, so arrays,
    // strings and null are refused. The last one starts with a complete object and is still
    // refused for the character after it.
    const char* answers[] = {"", "   ", "not json", "[1,2]", "\"text\"", "null", "{\"level\":", "{\"a\":1}x"};
    for (const char* answer : answers) {
        Engine::LogCapture log;
        std::vector<bool> loads;
        // The delegate is named so that the same one can be removed again. It refers to `loads`,
        // which ends with this pass of the loop, and a listener left behind would also be called
        // in the next passes.
        Engine::Delegate<void(bool)> listener([&](bool ok) { loads.push_back(ok); });
        Saved::OnProgressLoad() += listener;
        loadProxy->Invoke("OnCallback", {std::string(answer)});
        Saved::OnProgressLoad() -= listener;
        EXPECT_EQ(loads, (std::vector<bool>{false})) << answer;
        EXPECT_EQ(Saved::GetInt("level"), 3) << answer;
        EXPECT_EQ(Saved::GetString("name"), "local") << answer;
        EXPECT_TRUE(Saved::IsLoaded()) << answer;
        if (*answer) {
            EXPECT_TRUE(log.Contains("QKSavedGamesGPGS: the loaded text")) << answer;
        }
    }
}

TEST_F(QKSavedGamesGPGSTest, AReadableLoad_ReplacesTheValues_AndIsLoadedTurnsTrueAfterTheListeners) {
    Start();
    Saved::SetInt("old", 1);
    std::vector<bool> seen;
    Saved::OnProgressLoad() += [&](bool ok) {
        seen.push_back(ok);
        // The listener sees IsLoaded still false during the first good load, hence {true, false}.
        // Listeners should go by their bool argument and not ask IsLoaded.
        seen.push_back(Saved::IsLoaded());
    };
    loadProxy->Invoke("OnCallback", {std::string(R"({"n":2,"f":0.5,"b":true,"s":"x"})")});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Saved::IsLoaded());
    // A load replaces the values instead of merging them: the local "old" disappears, and its
    // unsaved mark goes with it, as the values now equal the cloud's.
    EXPECT_FALSE(Saved::HasKey("old"));
    EXPECT_EQ(Saved::GetInt("n"), 2);
    EXPECT_DOUBLE_EQ(Saved::GetDouble("f"), 0.5);
    EXPECT_TRUE(Saved::GetBool("b"));
    EXPECT_EQ(Saved::GetString("s"), "x");
    EXPECT_FALSE(Saved::HasUnsavedProgress());
}

TEST_F(QKSavedGamesGPGSTest, Getters_ConvertValueKinds_AndGiveTheDefaultOtherwise) {
    Saved::SetString("text", "12");
    Saved::SetInt("int", 12);
    Saved::SetDouble("half", 2.5);
    Saved::SetFloat("tenth", 0.1f);
    Saved::SetBool("flag", true);
    Saved::SetDateTime("when", Engine::DateTime(2020, 5, 6, 7, 8, 9));
    // Conversion goes from numbers to text but not back: 12 reads as "12", while the text "12" is
    // not parsed and gives the default.
    EXPECT_EQ(Saved::GetInt("text", -1), -1);
    EXPECT_EQ(Saved::GetString("int"), "12");
    // The float is written in its own short form. Widening it to a double first would show the
    // digits of 0.10000000149 instead.
    EXPECT_EQ(Saved::GetString("tenth"), "0.1");
    EXPECT_EQ(Saved::GetString("flag"), "True");
    // The month comes first in this form, so the text means 6 May.
    EXPECT_EQ(Saved::GetString("when"), "05/06/2020 07:08:09");
    EXPECT_EQ(Saved::GetInt("half"), 2) << "a fraction rounds half to even";
    EXPECT_EQ(Saved::GetInt("flag"), 1);
    EXPECT_DOUBLE_EQ(Saved::GetDouble("int"), 12.0);
    EXPECT_FLOAT_EQ(Saved::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Saved::GetDateTime("int"), Saved::DEFAULT_DATETIME_VALUE);
    EXPECT_EQ(Saved::GetDateTime("missing", Engine::DateTime(2000, 1, 1)), Engine::DateTime(2000, 1, 1));
    EXPECT_EQ(Saved::GetString("missing"), "");
    EXPECT_EQ(Saved::GetString("missing", "d"), "d");
    EXPECT_FALSE(Saved::GetBool("text"));
}

TEST_F(QKSavedGamesGPGSTest, NumbersTheReaderMakesWider_StillReadAsTheAskedKind_AndTooLargeOnesAsTheDefault) {
    Start(R"({"big":3000000000,"small":7,"neg":-7.5,"date":"2021-02-03T04:05:06.0000000","nested":{"a":[1]}})");
    EXPECT_EQ(Saved::GetInt("small"), 7);
    EXPECT_FLOAT_EQ(Saved::GetFloat("small"), 7.0f);
    // 3000000000 is above the int maximum of 2147483647, so the default is returned rather than a
    // wrapped negative number. The stored value is untouched, as the double read next shows.
    EXPECT_EQ(Saved::GetInt("big", -1), -1);
    EXPECT_DOUBLE_EQ(Saved::GetDouble("big"), 3e9);
    // Half to even applies to negative numbers too: -7.5 lies between -7 and -8, and -8 is the
    // even one.
    EXPECT_EQ(Saved::GetInt("neg"), -8);
    EXPECT_EQ(Saved::GetDateTime("date"), Engine::DateTime(2021, 2, 3, 4, 5, 6));
    EXPECT_EQ(Saved::GetString("nested", "d"), "d");
    Saved::Save();
    // The nested object cannot be read by any getter used here, yet it is written back whole, so
    // saving does not lose it. The keys come out in sorted order, not in the order they were
    // loaded.
    EXPECT_EQ(LastSaved(),
              R"({"big":3000000000,"date":"2021-02-03T04:05:06.0000000","neg":-7.5,"nested":{"a":[1]},"small":7})");
}

TEST_F(QKSavedGamesGPGSTest, TheCloudText_RoundTripsEveryKindOfValue) {
    QKSavedProgress progress;
    progress["b"] = false;
    progress["i"] = std::int32_t{-3};
    progress["f"] = 0.25f;
    progress["d"] = 1e300;
    progress["t"] = std::string("quote \" and \xC3\xA9");
    progress["w"] = Engine::DateTime(1999, 12, 31, 23, 59, 58, 123);
    const std::string text = Saved::ToJson(progress);
    const std::optional<QKSavedProgress> back = Saved::FromJson(text);
    ASSERT_TRUE(back) << text;
    // The values are compared through the converters because the kind may change on the way: JSON
    // has no separate type for a float or a date. Text keeps its kind, so it is compared directly.
    EXPECT_EQ(Saved::ValueAsBool(back->at("b")), false);
    EXPECT_EQ(Saved::ValueAsInt(back->at("i")), -3);
    EXPECT_EQ(Saved::ValueAsDouble(back->at("f")), 0.25);
    EXPECT_EQ(Saved::ValueAsDouble(back->at("d")), 1e300);
    EXPECT_EQ(back->at("t"), progress["t"]);
    EXPECT_EQ(Saved::ValueAsDateTime(back->at("w")), Engine::DateTime(1999, 12, 31, 23, 59, 58, 123));
    // Writing the values that were read back must give the same text, so repeated loading and
    // saving does not make the data drift.
    EXPECT_EQ(Saved::ToJson(*back), text);
    EXPECT_FALSE(Saved::FromJson(R"({"a":)" + std::string(70, '[') + std::string(70, ']') + "}"));
}

TEST_F(QKSavedGamesGPGSTest, Deletions_SendOnlyWhenSomethingChanged_AndTheCloudDeleteKeepsTheValues) {
    Start();
    // Neither call finds anything to remove, so neither sends. Otherwise an empty progress would
    // be written to the cloud for nothing.
    Saved::DeleteKey("absent");
    Saved::DeleteAll();
    EXPECT_EQ(Saves(), 0u);
    Saved::SetInt("a", 1);
    // DeleteKey sends by itself, unlike SetInt without its third argument, and the text is "{}"
    // because "a" was the only key.
    Saved::DeleteKey("a");
    EXPECT_EQ(Saves(), 1u);
    EXPECT_EQ(LastSaved(), "{}");
    Saved::SetInt("a", 1);
    Saved::DeleteGameProgress();
    EXPECT_EQ(saved->CallCount(Saved::METHOD_DELETE_GAME_PROGRESS), 1u);
    EXPECT_EQ(Saved::GetInt("a"), 1);
    // The cloud delete left "a" in place, so there is something to remove here and a second save
    // goes out.
    Saved::DeleteAll();
    EXPECT_EQ(Saves(), 2u);
    EXPECT_FALSE(Saved::HasKey("a"));
}

} // namespace
