// The desktop's Firebase class behind the wrapper: remote-config reads answer the defaults of
// the start (and nothing before it), the fetch after the start fails on the next frame, the
// instance id is this installation's own, and analytics calls are taken, a broken parameter
// text with a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/desktop/DesktopFirebase.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "progress/firebase/QKFirebaseSettings.h"

namespace {

using QKDesktop::DesktopFirebase;

class DesktopFirebaseTest : public ::testing::Test {
protected:
    DesktopFirebaseTest() { QKDesktop::RegisterDesktopJavaSide({}); }
    ~DesktopFirebaseTest() override { Engine::JavaBridge::Reset(); }

    // The defaults have to be in the settings before Initialize, since the reads answer what was
    // there at the start. The list is replaced as a whole, so nothing from an earlier Start is
    // mixed in.
    static void Start(std::vector<DefaultValueStruct> defaults) {
        QKFirebaseSettings::Instance()->defaultValues = std::move(defaults);
        QKFirebaseManager::SetUserConsent(true);
        QKFirebaseManager::Initialize();
    }

    Engine::Harness harness;
};

TEST_F(DesktopFirebaseTest, RemoteConfigReads_AnswerTheDefaultsOfTheStart_OrEmptyValues) {
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsInt("count"), 0) << "no defaults before the start";
    // Defaults are texts and the read decides the type: "7" is 7 as an integer and "7" as a
    // string, and "many" read as an integer gives 0 instead of an error.
    Start({{"count", "7", ""}, {"ratio", "2.5", ""}, {"flag", "true", ""}, {"name", "velmora", ""}, {"word", "many", ""}});

    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsInt("count"), 7);
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsFloat("ratio"), 2.5f);
    EXPECT_TRUE(QKFirebaseManager::GetRemoteSettingsBool("flag"));
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsString("name"), "velmora");
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsInt("word"), 0);
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsString("count"), "7");
    // An unknown key and an empty key behave alike: zero, false or an empty text, depending on the
    // read.
    for (const char* missing : {"missing", ""}) {
        EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsInt(missing), 0);
        EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsFloat(missing), 0.0f);
        EXPECT_FALSE(QKFirebaseManager::GetRemoteSettingsBool(missing));
        EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsString(missing), "");
    }
}

TEST_F(DesktopFirebaseTest, DefaultTexts_ReadAsTheSdkReadsThem) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // The whole text has to be a number: " 4" and "4x" give 0, with no trimming and no reading of
    // a leading part. "1e3" is 1000 as a float but 0 as an integer, and 99999999999 is held at the
    // largest 32-bit integer, 2147483647. For a bool "1", "yes" and "TRUE" count, but "3" does
    // not, so being non-zero is not enough.
    const std::vector<Case> cases = {
        {"3", 3, 3.0f, false},       {"-12", -12, -12.0f, false}, {"1", 1, 1.0f, true},       {"0.5", 0, 0.5f, false},
        {"TRUE", 0, 0.0f, true},     {"yes", 0, 0.0f, true},      {"off", 0, 0.0f, false},    {"", 0, 0.0f, false},
        {" 4", 0, 0.0f, false},      {"4x", 0, 0.0f, false},      {"1e3", 0, 1000.0f, false}, {"nan", 0, 0.0f, false},
        {"99999999999", 2147483647, 99999999999.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopFirebase::ReadInt(c.text), c.asInt) << c.text;
        // Compared exactly. A NaN is unequal even to itself, so the "nan" row passes only if the
        // reader really turns it into 0.
        EXPECT_EQ(DesktopFirebase::ReadFloat(c.text), c.asFloat) << c.text;
        EXPECT_EQ(DesktopFirebase::ReadBool(c.text), c.asBool) << c.text;
    }
}

TEST_F(DesktopFirebaseTest, TheFetchAfterTheStart_FailsOnTheNextFrame) {
    std::vector<RemoteConfigFetchStatus> statuses;
    // Added before the start, so that a status reported inside the call would be caught by the
    // check that follows.
    QKFirebaseManager::OnRemoteConfigDidFetch().Add([&](RemoteConfigFetchStatus status) { statuses.push_back(status); });
    Start({});
    EXPECT_TRUE(statuses.empty()) << "never inside the call";
    EXPECT_FALSE(QKFirebaseManager::IsRemoteConfigDidFetched());
    harness.Step(1);
    EXPECT_EQ(statuses, (std::vector<RemoteConfigFetchStatus>{RemoteConfigFetchStatus::Failure}));
    // True after a failure as well: it says that the fetch has ended, not that it brought values.
    EXPECT_TRUE(QKFirebaseManager::IsRemoteConfigDidFetched());
}

TEST_F(DesktopFirebaseTest, TheInstanceId_IsMadeOnce_AndKeptInThePreferences) {
    std::vector<std::string> ids;
    QKFirebaseManager::FetchInstanceId([&](std::string id) { ids.push_back(id); });
    EXPECT_TRUE(ids.empty());
    // The first answer arrives in this frame, before the second request is made, so the second id
    // shows whether the first one was kept.
    harness.Step(1);
    QKFirebaseManager::FetchInstanceId([&](std::string id) { ids.push_back(id); });
    harness.Step(1);
    // An ASSERT, because the lines below index both entries and must not run with fewer.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 32u);
    EXPECT_EQ(ids[0].find_first_not_of("0123456789abcdef"), std::string::npos) << ids[0];
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DesktopFirebase::INSTANCE_ID_KEY), ids[0]);

    // Another installation's id is its own.
    Engine::PlayerPrefs::SetString(DesktopFirebase::INSTANCE_ID_KEY, "kept-id");
    // "kept-id" is not 32 hex digits and still comes back as it is, so a stored id is not checked
    // for its form. It also shows that the preference is read again for this request, not
    // remembered from the two before.
    QKFirebaseManager::FetchInstanceId([&](std::string id) { ids.push_back(id); });
    harness.Step(1);
    EXPECT_EQ(ids.back(), "kept-id");
}

TEST_F(DesktopFirebaseTest, AnalyticsCalls_AreTaken_AndABrokenParameterTextIsAWarning) {
    Engine::LogCapture log;
    Engine::JavaBridge::SetCallLog(true);
    QKFirebaseManager::LogEvent("app_start");
    QKFirebaseManager::LogEvent("level", 3);
    // Mixes a text and a number, and the text holds a comma, which must not break the parameter
    // text built from them; the absence of warnings below shows that it does not.
    QKFirebaseManager::LogEvent("video_show", AnalyticsParameters{{"placement", std::string("a,b")}, {"n", 1.5f}});
    QKFirebaseManager::SetUserProperty("cheaters", "true");
    QKFirebaseManager::SetScreenName("Gallery", "GalleryScreen");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
    // One entry for each of the five calls above, so none is dropped or sent twice.
    EXPECT_EQ(Engine::JavaBridge::CallLog().size(), 5u);

    auto firebase = Engine::JavaBridge::FindClass(DesktopFirebase::JAVA_CLASS);
    // Sent to the class directly, since the text has to be broken: its closing brace is missing.
    // The call must return normally and name the event in its warning.
    firebase->CallStatic("QKFirebaseLogEventParams", {"broken", "{\"a\": 1"});
    EXPECT_TRUE(log.Contains("\"broken\""));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    // Unlike a broken text, a number in place of the event's name is an error of the call itself
    // and throws.
    EXPECT_THROW(firebase->CallStatic("QKFirebaseLogEvent", {1}), Engine::AndroidJavaException);
    EXPECT_THROW(firebase->CallStatic("QKFirebaseUnknown", {}), Engine::AndroidJavaException);
}

} // namespace
