// The Android foundation against a fake of the framework's Java side: the native start,
// the log level, the settings page and permission requests with their replies, which may
// arrive on any thread but reach the game only on the main loop.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "FoundationTestSupport.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation_Android.h"
#include "storage/json/PermissionReplyReader.h"

namespace {

using namespace FoundationTesting;
using Cairn::CairnFoundation;
using Cairn::CairnFoundation_Android;
using Cairn::NativePermission;
using Cairn::NativePermissionStatus;

// Android simulated, with a fake of the foundation's Java class installed.
class FoundationAndroid : public FoundationFixture {
protected:
    // The base fixture has built the engine by now but no foundation, so the platform and the fake
    // class are both in place before a test calls StartNative(). The platform set here decides
    // that the foundation made there is a CairnFoundation_Android.
    FoundationAndroid() {
        Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::Android);
        java = Engine::FakeJavaClass::Install(CairnFoundation_Android::FOUNDATION_CLASS);
        // The storage folder brings the reply reader, as at start-up.
        Cairn::PermissionReplyReader::Register();
    }

    // Asks for the gallery and hands back the reply handler the Java side was given.
    std::shared_ptr<Engine::AndroidJavaProxy> RequestGallery(CairnFoundation& foundation) {
        // Each reply appends a status and the id of the thread that delivered it, so the two lists
        // match by index and a test can tell where an answer ran.
        foundation.RequestPermission(NativePermission::Gallery, [this](NativePermissionStatus status) {
            answers.push_back(status);
            answerThreads.push_back(std::this_thread::get_id());
        });
        // Java gets two arguments, the permission names and then the reply handler. If the call
        // was not made or has another shape the result is null, so callers assert on the handler
        // before invoking it.
        const auto args = java->LastArgs("requestPermissions");
        if (!args || args->size() != 2) return nullptr;
        return (*args)[1].AsProxy();
    }

    std::shared_ptr<Engine::FakeJavaClass> java;
    // The reply table test clears this list but not answerThreads, so the indexes match only in
    // tests that clear neither.
    std::vector<NativePermissionStatus> answers;
    std::vector<std::thread::id> answerThreads;
};

TEST_F(FoundationAndroid, NativeStart_HandsTheSharedFilesAuthorityToJavaThenStarts) {
    Engine::LogCapture log;
    CairnFoundation& foundation = StartNative();
    EXPECT_NE(dynamic_cast<CairnFoundation_Android*>(&foundation), nullptr);
    EXPECT_TRUE(foundation.NativeStarted());
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android Awake"));
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android StartImpl"));

    const auto calls = java->Calls();
    // Stage 1 makes exactly these two Java calls, so one more call there fails the test. The
    // assertion also guards the indexing below, which pins the order: authority first, start
    // second.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "setSharedFileProviderAuthorities");
    ASSERT_EQ(calls[0].args.size(), 1u);
    // The application identifier is the prefix because a provider authority has to be unique on an
    // Android device. For an identifier "com.example.app" Java receives
    // "com.example.app.cairn.sharedfilesprovider".
    EXPECT_EQ(calls[0].args[0].AsString(), Engine::Application::Identifier() + ".cairn.sharedfilesprovider");
    EXPECT_EQ(calls[1].method, "start");
    EXPECT_TRUE(calls[1].args.empty());
}

TEST_F(FoundationAndroid, NativeStart_AJavaFailureIsLoggedAndStartUpGoesOn) {
    // Only "start" throws; the authority call before it still succeeds. The single Exception entry
    // below shows that the Java error is caught inside the native start and does not escape from
    // StartNative().
    java->Fail("start", "java.lang.IllegalStateException: no activity");
    Engine::LogCapture log;
    CairnFoundation& foundation = StartNative();
    EXPECT_FALSE(foundation.NativeStarted());
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("no activity"));

    // Stages 2 and 3 do not depend on the native part: the launch is recorded exactly as after a
    // good start. What stays refused is a native operation, which throws std::logic_error.
    foundation.RunStage2();
    Listen(foundation);
    foundation.RunStage3();
    EXPECT_EQ(TakeCalls(), LAUNCH_CALLS);
    EXPECT_THROW(foundation.ShowApplicationSettings(), std::logic_error);
}

TEST_F(FoundationAndroid, NativeStart_WithoutTheJavaClassIsLoggedAndNotStarted) {
    // Removes the fake that the constructor installed, so the class lookup itself fails. It has to
    // come before StartNative(), which makes the first call to that class.
    Engine::JavaBridge::Reset();
    Engine::LogCapture log;
    CairnFoundation& foundation = StartNative();
    EXPECT_FALSE(foundation.NativeStarted());
    EXPECT_TRUE(log.Contains("java.lang.ClassNotFoundException: org.cairn.foundation.Foundation"));
}

TEST_F(FoundationAndroid, LogLevel_IsReadAndWrittenThroughTheJavaLogClass) {
    // Logging lives in a Java class of its own, so it needs a second fake beside the foundation's.
    auto logClass = Engine::FakeJavaClass::Install(CairnFoundation_Android::LOG_CLASS);
    // Levels cross to Java as integers: the answer 3 is read as Debug, and setting ErrorsOnly
    // below sends 1. Renumbering the enum would break both directions.
    logClass->Answer("getLevel", 3);
    CairnFoundation& foundation = StartNative();
    EXPECT_EQ(foundation.LogLevel(), Cairn::LogLevel::Debug);
    foundation.SetLogLevel(Cairn::LogLevel::ErrorsOnly);
    const auto args = logClass->LastArgs("setLevel");
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 1u);
    EXPECT_EQ((*args)[0], Engine::JavaValue(1));
}

TEST_F(FoundationAndroid, ShowApplicationSettings_OpensTheSettingsPageWithoutArguments) {
    CairnFoundation& foundation = StartNative();
    foundation.ShowApplicationSettings();
    const auto args = java->LastArgs("openApplicationSettings");
    // An absent value means the method was not called, an empty list that it was called without
    // arguments, so both checks are needed.
    ASSERT_TRUE(args.has_value());
    EXPECT_TRUE(args->empty());
}

TEST_F(FoundationAndroid, Permissions_WithoutAJavaRequestAreGrantedAtOnce) {
    struct Case {
        NativePermission permission;
        bool warns;
    };
    // The cast makes a value that the foundation has no mapping for. It is still granted, and the
    // warning is the sole difference from the other rows.
    const Case cases[] = {
        {NativePermission::None, false},
        {NativePermission::LocalNotifications, false},
        {static_cast<NativePermission>(7), true},
    };
    CairnFoundation& foundation = StartNative();
    // The native start has already recorded its own two calls. Without this the final check for an
    // empty list would fail whatever the requests did.
    java->ClearCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.permission));
        Engine::LogCapture log;
        // Starts empty, so the comparison below fails if the callback is not run. No frame is
        // stepped in between, which means the answer has to come during the request itself.
        std::optional<NativePermissionStatus> answer;
        foundation.RequestPermission(c.permission, [&](NativePermissionStatus status) { answer = status; });
        EXPECT_EQ(answer, NativePermissionStatus::Granted);
        // The text contains the number 7, so the first two rows check that this message is absent
        // and the last that it is present.
        EXPECT_EQ(log.Contains("Failed to associate permission '7' with native permissions."), c.warns);
        EXPECT_NO_THROW(foundation.RequestPermission(c.permission, nullptr));
    }
    EXPECT_TRUE(java->Calls().empty());
}

TEST_F(FoundationAndroid, GalleryRequest_AsksJavaForTheStoragePermissionAndWaitsForTheReply) {
    CairnFoundation& foundation = StartNative();
    Engine::LogCapture log;
    auto handler = RequestGallery(foundation);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->InterfaceName(), "org.cairn.foundation.EngineMessageHandler");
    // A non-null handler already proves that the call was recorded, so the arguments are read
    // without a further check.
    const auto args = java->LastArgs("requestPermissions");
    EXPECT_EQ((*args)[0].AsStringArray(), (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"}));
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android RequestPermissionImpl start"));
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android RequestPermissionImpl finish"));
    // Both log lines appear before any reply, so "finish" marks the end of sending the request,
    // not of answering it.
    EXPECT_TRUE(answers.empty());
}

// The malformed flag selects the expected log lines: a parse failure, or the closing "Finish"
// line.
struct ReplyCase {
    const char* reply;
    NativePermissionStatus expected;
    bool malformed;
};

TEST_F(FoundationAndroid, GalleryReply_OneDenialWinsARefusalGivesUnauthorizedAndBadRepliesAreDenied) {
    // A 2 gives Denied wherever it stands; failing that, a 0 gives Unauthorized; otherwise the
    // result is Granted. So {"a": 0, "b": 2} is Denied and {"a": 1, "b": 0, "c": 1} is
    // Unauthorized. Values that are not numbers are ignored, hence text, array and null together
    // still give Granted, as does an empty object. "[0, 2]" and "12" are valid JSON but not
    // objects, so they count as malformed.
    const ReplyCase cases[] = {
        {"{}", NativePermissionStatus::Granted, false},
        {R"({"android.permission.WRITE_EXTERNAL_STORAGE": 1})", NativePermissionStatus::Granted, false},
        {R"({"a": 1, "b": 0, "c": 1})", NativePermissionStatus::Unauthorized, false},
        {R"({"a": 0, "b": 2})", NativePermissionStatus::Denied, false},
        {R"({"a": 2, "b": 0})", NativePermissionStatus::Denied, false},
        {R"({"a": "text", "b": [0], "c": null})", NativePermissionStatus::Granted, false},
        {"[0, 2]", NativePermissionStatus::Denied, true},
        {"", NativePermissionStatus::Denied, true},
        {"{\"a\" 1 }", NativePermissionStatus::Denied, true},
        {"12", NativePermissionStatus::Denied, true},
    };
    CairnFoundation& foundation = StartNative();
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.reply);
        answers.clear();
        auto handler = RequestGallery(foundation);
        ASSERT_NE(handler, nullptr);
        Engine::LogCapture log;
        // Invoked on the test's own thread, which is also the main loop's, the reply is delivered
        // at once: the answer is expected without a step of the harness.
        handler->Invoke("onComplete", {Engine::JavaValue(c.reply)});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android onComplete"));
        EXPECT_EQ(log.Contains(">>>>> Failed to parse json"), c.malformed);
        // A malformed reply leaves before the "Finish" line, yet its callback is still answered
        // once, with Denied.
        EXPECT_EQ(log.Contains(">>>>> CairnFoundation_Android onComplete Finish"), !c.malformed);
    }
}

TEST_F(FoundationAndroid, GalleryReply_WithoutACallbackIsOnlyLogged) {
    CairnFoundation& foundation = StartNative();
    foundation.RequestPermission(NativePermission::Gallery, nullptr);
    // RequestGallery() passes a callback of its own, so this test makes the request itself and
    // takes the handler from the recorded arguments.
    auto handler = (*java->LastArgs("requestPermissions"))[1].AsProxy();
    Engine::LogCapture log;
    // The reply "[" cannot be parsed, so the missing parse error below shows that the text is not
    // even read when nobody waits for the answer.
    EXPECT_NO_THROW(handler->Invoke("onComplete", {Engine::JavaValue("[")}));
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Android onComplete"));
    EXPECT_FALSE(log.Contains(">>>>> Failed to parse json"));
}

TEST_F(FoundationAndroid, GalleryReply_FromAJavaThreadReachesTheGameOnlyOnTheMainLoop) {
    CairnFoundation& foundation = StartNative();
    auto handler = RequestGallery(foundation);
    ASSERT_NE(handler, nullptr);
    std::thread javaThread([&] { handler->Invoke("onComplete", {Engine::JavaValue(R"({"p": 0})")}); });
    // After the join the handler has surely returned, so an empty list means that the answer is
    // queued for the main loop and not merely late.
    javaThread.join();
    EXPECT_TRUE(answers.empty());

    harness->Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], NativePermissionStatus::Unauthorized);
    EXPECT_EQ(answerThreads[0], std::this_thread::get_id());
}

TEST_F(FoundationAndroid, GalleryReply_CalledStraightOnAnotherThreadIsStillHandedToTheMainLoop) {
    CairnFoundation& foundation = StartNative();
    auto proxy = RequestGallery(foundation);
    // The cast gives access to onComplete() itself, which skips the proxy's Invoke(). The move to
    // the main loop must therefore also happen on this path.
    auto handler = std::dynamic_pointer_cast<CairnFoundation_Android::RequestPermissionsHandler>(proxy);
    ASSERT_NE(handler, nullptr);
    std::thread javaThread([&] { handler->onComplete("not json at all ["); });
    javaThread.join();
    EXPECT_TRUE(answers.empty());

    // The unreadable reply gives its Denied on the main loop too, so the failure path is handed
    // over like a good answer.
    harness->Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], NativePermissionStatus::Denied);
    EXPECT_EQ(answerThreads[0], std::this_thread::get_id());
}

} // namespace
