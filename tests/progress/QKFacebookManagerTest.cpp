// The Facebook wrapper: its Java calls and proxies, the login state and the token as the Java
// side reports them, logout keeping the token, and the profile and friends read from the Java
// side's JSON, where an empty or unreadable text leaves the cached record as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "progress/attribution/QKFacebookManager.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Profile = QKFacebookManager::UserProfile;
using Friends = QKFacebookManager::UserFriends;

// Name under which the fake class is installed; calls the wrapper makes to another class would not
// reach it.
constexpr const char* JAVA_CLASS = "com.trandle.QKFacebookManager.QKFacebookManager";
// How a callback proxy reads in the described arguments, so tests can check that one was passed
// and at which position.
constexpr const char* PROXY = "proxy<com.trandle.QKActivity.ITrandleCallback>";

std::string Described(const std::vector<Engine::JavaValue>& args) {
    std::string text;
    for (const Engine::JavaValue& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
    return text;
}

// Plays the Java side of the wrapper. A test calls a QKFacebookManager method, Last reads the
// arguments the fake recorded, and Answer invokes a proxy found among them, so the whole way from
// the call to the cached state is covered.
class QKFacebookManagerTest : public ::testing::Test {
protected:
    // Runs before the members go, and keeps the fake class from staying installed for the next
    // test.
    ~QKFacebookManagerTest() override { Engine::JavaBridge::Reset(); }

    // The arguments of the last call of `method`; fails the test when there was none.
    std::vector<Engine::JavaValue> Last(const char* method) const {
        const auto args = java->LastArgs(method);
        // The ASSERT macros cannot be used in a function that returns a value, so a missing call
        // throws instead, which ends the test as failed.
        if (!args) throw std::logic_error(std::string("no call of ") + method);
        return *args;
    }

    // Answers the proxy at `index` of the last call of `method` as the Java side would.
    void Answer(const char* method, std::size_t index, Engine::JavaValue value) {
        // `at` throws on an index past the arguments, so a proxy missing from the call shows as a
        // failure instead of undefined behaviour.
        Last(method).at(index).AsProxy()->Invoke("OnCallback", {std::move(value)});
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
    // Tokens in the order the listener heard them, for the tests that set one with SetOnTokenGet.
    std::vector<std::string> tokensTold;
};

TEST_F(QKFacebookManagerTest, LoginWithGetData_SendsFiveArgumentsWhoseProxiesReachTheLoginAndTheToken) {
    QKFacebookManager::SetOnTokenGet([this](const std::string& token) { tokensTold.push_back(token); });
    QKFacebookManager::LoginWithGetData();
    EXPECT_EQ(Described(Last(QKFacebookManager::METHOD_LOGIN_WITH_GET_DATA)),
              std::string(PROXY) + ", null, null, null, " + PROXY);
    // The position decides what an answer means: the proxy at 0 takes the login state and the one
    // at 4 the token, with three nulls between them.
    Answer(QKFacebookManager::METHOD_LOGIN_WITH_GET_DATA, 0, true);
    EXPECT_TRUE(QKFacebookManager::IsLoginCached());
    Answer(QKFacebookManager::METHOD_LOGIN_WITH_GET_DATA, 4, "token-1");
    EXPECT_EQ(QKFacebookManager::CachedUserToken(), "token-1");
    EXPECT_EQ(tokensTold, (std::vector<std::string>{"token-1"}));
}

TEST_F(QKFacebookManagerTest, LoginAndLogout_ProxiesSetTheLoginState_LogoutKeepsOnlyTheToken) {
    QKFacebookManager::Login();
    EXPECT_EQ(Described(Last(QKFacebookManager::METHOD_LOGIN)), PROXY);
    Answer(QKFacebookManager::METHOD_LOGIN, 0, true);
    EXPECT_TRUE(QKFacebookManager::IsLoginCached());

    // Fills every cached value first, so that what logout clears and what it keeps can both be
    // seen.
    QKFacebookManager::CurrentUserToken("token-2");
    QKFacebookManager::CurrentUserEmail("player@example.org");
    QKFacebookManager::CurrentUserProfile(R"({"id": "7"})");
    QKFacebookManager::CurrentUserFriends(R"({"data": [{"id": "8"}]})");
    // Without this the checks after logout would also pass if nothing had been cached.
    ASSERT_TRUE(QKFacebookManager::CachedUserProfile() && QKFacebookManager::CachedUserFriends());

    QKFacebookManager::Logout();
    EXPECT_EQ(Described(Last(QKFacebookManager::METHOD_LOGOUT)), PROXY);
    // The records are already gone before the Java side has answered the logout proxy.
    EXPECT_FALSE(QKFacebookManager::CachedUserProfile());
    EXPECT_FALSE(QKFacebookManager::CachedUserFriends());
    EXPECT_EQ(QKFacebookManager::CachedUserEmail(), "");
    EXPECT_EQ(QKFacebookManager::CachedUserToken(), "token-2");
    // The proxy's value is the new login state, so false is what marks the player as logged out.
    Answer(QKFacebookManager::METHOD_LOGOUT, 0, false);
    EXPECT_FALSE(QKFacebookManager::IsLoginCached());
}

TEST_F(QKFacebookManagerTest, IsLogin_KeepsTheJavaSidesAnswer) {
    // True comes before false, so the second round shows that a cached true is replaced.
    for (const bool login : {true, false}) {
        java->Answer(QKFacebookManager::METHOD_IS_LOGIN, login);
        EXPECT_EQ(QKFacebookManager::IsLogin(), login);
        EXPECT_EQ(QKFacebookManager::IsLoginCached(), login);
    }
}

// The method hands back the token cached before the request, even when the new one arrives during
// the call; the fresh token is found in the cache afterwards.
TEST_F(QKFacebookManagerTest, GetCurrentUserToken_AsksOnlyWhenLoggedIn_AndReturnsTheTokenCachedBefore) {
    QKFacebookManager::SetOnTokenGet([this](const std::string& token) { tokensTold.push_back(token); });
    // The Java side answers within the call, as the plugin set may.
    java->AnswerWith(QKFacebookManager::METHOD_GET_CURRENT_USER_TOKEN, [](const std::vector<Engine::JavaValue>& args) {
        // The token travels only through the proxy, so the call itself returns an empty value.
        args.at(0).AsProxy()->Invoke("OnCallback", {std::string("fresh")});
        return Engine::JavaValue();
    });
    struct Case {
        bool loggedIn;
        std::size_t calls;
        std::string cachedAfter;
    };
    // Logged out: no call, the cache stays "old" and the listener hears nothing. Logged in: one
    // call, the listener hears one token and the cache becomes "fresh", yet the method still
    // returns "old".
    for (const Case& c : {Case{false, 0, "old"}, Case{true, 1, "fresh"}}) {
        java->ClearCalls();
        tokensTold.clear();
        QKFacebookManager::CurrentUserToken("old");
        // Storing "old" tells the listener as well, so the list is emptied again to count only
        // what GetCurrentUserToken causes.
        tokensTold.clear();
        QKFacebookManager::ActivatedFacebookLogin(c.loggedIn);
        EXPECT_EQ(QKFacebookManager::GetCurrentUserToken(), "old") << c.loggedIn;
        EXPECT_EQ(java->CallCount(QKFacebookManager::METHOD_GET_CURRENT_USER_TOKEN), c.calls) << c.loggedIn;
        EXPECT_EQ(QKFacebookManager::CachedUserToken(), c.cachedAfter) << c.loggedIn;
        EXPECT_EQ(tokensTold.size(), c.calls) << c.loggedIn;
    }
}

TEST_F(QKFacebookManagerTest, TokenListener_ThatThrows_IsLoggedAndTheTokenStillCached) {
    // A failing listener must neither stop the token from being cached nor let its exception out
    // to the caller.
    QKFacebookManager::SetOnTokenGet([](const std::string&) { throw std::runtime_error("listener broke"); });
    Engine::LogCapture log;
    EXPECT_NO_THROW(QKFacebookManager::CurrentUserToken("token-3"));
    EXPECT_EQ(QKFacebookManager::CachedUserToken(), "token-3");
    EXPECT_TRUE(log.Contains("listener broke"));
}

TEST_F(QKFacebookManagerTest, Events_TravelWithTheirValueAndParameters) {
    struct Case {
        const char* what;
        std::function<void()> send;
        // The events go to two different Java methods, so each case names the one whose arguments
        // are read.
        const char* method;
        std::string expected;
    };
    // In the first case the value 0.0 and the count 0 both read "0", so the text alone cannot tell
    // them apart. As with the other wrapper's events, null arrays stand for no parameters and
    // empty arrays for an empty list.
    const Case cases[] = {
        {"value, no parameters", [] { QKFacebookManager::LogEvent("purchase", 0.0, std::nullopt); },
         QKFacebookManager::METHOD_LOG_EVENT, "\"purchase\", 0, 0, null, null"},
        {"value and parameters",
         [] { QKFacebookManager::LogEvent("purchase", 2.5, AttributionParameters{{"z", "1"}, {"a", "2"}}); },
         QKFacebookManager::METHOD_LOG_EVENT, "\"purchase\", 2.5, 2, [\"z\", \"a\"], [\"1\", \"2\"]"},
        {"no value, empty parameters", [] { QKFacebookManager::LogEventWithoutValue("open", AttributionParameters{}); },
         QKFacebookManager::METHOD_LOG_EVENT_WITHOUT_VALUE, "\"open\", 0, [], []"},
        {"no value, no parameters", [] { QKFacebookManager::LogEventWithoutValue("open", std::nullopt); },
         QKFacebookManager::METHOD_LOG_EVENT_WITHOUT_VALUE, "\"open\", 0, null, null"},
    };
    for (const Case& c : cases) {
        java->ClearCalls();
        c.send();
        const std::vector<Engine::JavaValue> args = Last(c.method);
        EXPECT_EQ(Described(args), c.expected) << c.what;
        // Comparing through std::string compares the characters, not the two pointers. Only this
        // method carries a value, so the types are checked for it alone: a double, then an integer
        // count.
        if (c.method == std::string(QKFacebookManager::METHOD_LOG_EVENT)) {
            EXPECT_EQ(args.at(1).Type(), Engine::JavaType::Double) << c.what;
            EXPECT_EQ(args.at(2).Type(), Engine::JavaType::Int) << c.what;
        }
    }
}

TEST_F(QKFacebookManagerTest, ProfileAndFriends_AreReadByMemberName_MissingMembersEmpty) {
    // The members are in mixed order, with an unknown one, a nested object, a number, a boolean
    // and a null among them, so reading by position or expecting only strings would fail.
    QKFacebookManager::CurrentUserProfile(R"({
        "verified": true, "name": "Ada Lovelace", "id": "1001", "timezone": 2, "extra": "ignored",
        "first_name": "Ada", "last_name": "Lovelace", "picture": {"data": {"url": "x"}}, "locale": "en_GB",
        "gender": "female", "link": "https://example.org/ada", "updated_time": "2026-12-01", "cover": "c",
        "age_range": null})");
    // The whole record is compared, so any member not set here must have kept its default,
    // age_range with its null included.
    Profile expected;
    expected.id = "1001";
    expected.cover = "c";
    expected.name = "Ada Lovelace";
    expected.first_name = "Ada";
    expected.last_name = "Lovelace";
    expected.link = "https://example.org/ada";
    expected.gender = "female";
    expected.locale = "en_GB";
    expected.timezone = "2";
    expected.updated_time = "2026-12-01";
    expected.verified = "True"; // the JSON reader's text of a boolean
    ASSERT_TRUE(QKFacebookManager::CachedUserProfile());
    EXPECT_EQ(*QKFacebookManager::CachedUserProfile(), expected);

    QKFacebookManager::CurrentUserFriends(R"({"data": [{"id": "1", "name": "Bo"}, {"first_name": "Cy"}, {}], "paging": {}})");
    ASSERT_TRUE(QKFacebookManager::CachedUserFriends());
    // A reference into the cached record, so it must not be used after the next CurrentUserFriends
    // call replaces that record.
    const std::vector<Profile>& friends = QKFacebookManager::CachedUserFriends()->data;
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0].id, "1");
    EXPECT_EQ(friends[0].name, "Bo");
    EXPECT_EQ(friends[1].first_name, "Cy");
    EXPECT_EQ(friends[1].id, "");
    // An empty object still counts as a friend, with every member at its default.
    EXPECT_EQ(friends[2], Profile{});

    // An object without "data" is readable, so it does replace the cached record, with an empty
    // list; an empty text would have left the three friends in place.
    QKFacebookManager::CurrentUserFriends("{}");
    ASSERT_TRUE(QKFacebookManager::CachedUserFriends());
    EXPECT_TRUE(QKFacebookManager::CachedUserFriends()->data.empty());
}

TEST_F(QKFacebookManagerTest, EmptyOrUnreadableText_KeepsTheCachedRecord_AndIsLoggedInDevelopmentBuilds) {
    struct Case {
        const char* text;
        bool rejected;  // false: the empty text, skipped without a word
    };
    // Covers text cut short, an array, number, string or null at the top level, blanks only, a
    // repeated member, and a "data" that is no list or holds something other than objects. Blanks
    // are rejected with a warning, unlike the empty text.
    const Case cases[] = {
        {"", false},           {"{\"id\": \"2\"", true}, {"[{\"id\": \"2\"}]", true}, {"42", true},
        {"\"text\"", true},    {"null", true},           {"   ", true},              {"{\"id\": \"2\", \"id\": \"3\"}", true},
        {"{\"data\": 5}", true}, {"{\"data\": [1]}", true}, {"{\"data\": [null]}", true},
    };
    QKFacebookManager::CurrentUserProfile(R"({"id": "kept"})");
    QKFacebookManager::CurrentUserFriends(R"({"data": [{"id": "kept"}]})");
    // Copies, not references: compared with a reference into the cache, a changed record would be
    // compared with itself.
    const Profile profile = *QKFacebookManager::CachedUserProfile();
    const Friends friends = *QKFacebookManager::CachedUserFriends();
    // The records are kept in both kinds of build; only the warnings depend on the flag.
    for (const bool development : {true, false}) {
        TestSupport::ScopedDebugBuild build(development);
        for (const Case& c : cases) {
            // A new capture for each case starts the warning count at zero.
            Engine::LogCapture log;
            EXPECT_NO_THROW(QKFacebookManager::CurrentUserFriends(c.text)) << c.text;
            EXPECT_EQ(QKFacebookManager::CachedUserFriends(), friends) << c.text;
            // Such a text is a readable profile with no known members, so it would replace the
            // kept profile. These cases are for the friends only, and the warning count below is
            // skipped with them.
            if (std::string(c.text).find("data") != std::string::npos) continue;
            EXPECT_NO_THROW(QKFacebookManager::CurrentUserProfile(c.text)) << c.text;
            EXPECT_EQ(QKFacebookManager::CachedUserProfile(), profile) << c.text;
            // Two warnings, one from the friends and one from the profile, since the same text
            // went to both.
            EXPECT_EQ(log.Count(Engine::LogType::Warning), c.rejected && development ? 2u : 0u) << c.text;
        }
    }
}

TEST_F(QKFacebookManagerTest, UnreadableText_FromTheJavaSide_DoesNotEscapeTheProxy) {
    QKFacebookManager::CurrentUserProfile(R"({"id": "kept"})");
    // The broken text arrives as an answer from Java would, through a proxy, so an exception from
    // the reader would have to pass Invoke to reach the test.
    auto proxy = QKAndroidJavaCallback::ProxyCallback([](std::string json) { QKFacebookManager::CurrentUserProfile(json); }, -1.0f);
    EXPECT_NO_THROW(proxy->Invoke("OnCallback", {std::string("{broken")}));
    EXPECT_EQ(QKFacebookManager::CachedUserProfile()->id, "kept");
}

} // namespace
