// The framework's Java side as its callers reach it: each caller calls its class's static
// method with its arguments in order, boxed as Java expects, and reads the answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "framework/android/AndroidCallbackProxy.h"
#include "framework/android/FoundationJavaSide.h"

namespace {

using namespace Cairn::Android;
using Engine::JavaType;
using Engine::JavaValue;

class FoundationJavaSideTest : public ::testing::Test {
protected:
    // The body runs before the harness member is destroyed, so the fakes are removed while the
    // engine still exists. It also covers a test that stops early on a failed assertion.
    ~FoundationJavaSideTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_F(FoundationJavaSideTest, EachCaller_CallsItsClassAndMethodWithItsArgumentsInOrder) {
    // The same bytes and the same proxies below serve both as arguments of the calls and as
    // expected values.
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    const auto result = std::make_shared<AndroidCallbackProxy<int>>([](int) {});
    // This proxy names its Java interface itself and carries no callback, which is enough here
    // because the test checks how it is passed and does not invoke it.
    const auto gallery =
        std::make_shared<AndroidCallbackProxy<int, std::string>>(ShareDialogJava::GALLERY_CALLBACK_INTERFACE, nullptr);
    // A default JavaValue is Java's null. The rows use it where the caller is given std::nullopt,
    // so a missing text must not arrive as an empty string.
    const JavaValue none;
    struct Case {
        const char* className;
        const char* method;
        // Kept as a function so that building the table calls nothing; it runs in the loop, once
        // the fake for its class is installed.
        std::function<void()> call;
        std::vector<JavaValue> args;
    };
    // Most rows pass their arguments straight through, but StartRecording is given three and sends
    // six: the trailing -1, 30 and -1 are defaults supplied on the C++ side. The schedule time
    // 1767052800000 is above 2147483647, the largest 32-bit integer, so it has to travel as a
    // 64-bit value.
    const std::vector<Case> cases = {
        {"org.cairn.foundation.dialogs.ShareDialog", "shareTextAndImageData",
         [&] { ShareDialogJava::ShareTextAndImageData(std::nullopt, "look", png, result); },
         {none, "look", png, result}},
        {"org.cairn.foundation.dialogs.ShareDialog", "shareTextAndFileAtPath",
         [&] { ShareDialogJava::ShareTextAndFileAtPath("cap", "look", "/v.mp4", "video/*", result); },
         {"cap", "look", "/v.mp4", "video/*", result}},
        {"org.cairn.foundation.dialogs.ShareDialog", "saveImageDataToGallery",
         [&] { ShareDialogJava::SaveImageDataToGallery(png, "Velmora", std::nullopt, gallery); },
         {png, "Velmora", none, gallery}},
        {"org.cairn.foundation.dialogs.ShareDialog", "saveVideoFileToGallery",
         [&] { ShareDialogJava::SaveVideoFileToGallery("/v.mp4", "Velmora", gallery); },
         {"/v.mp4", "Velmora", gallery}},
        {"org.cairn.foundation.dialogs.ShareDialog", "requestPermissions",
         [&] { ShareDialogJava::RequestPermissions(result); }, {result}},
        {"org.cairn.foundation.dialogs.AlertDialog", "show",
         [&] { AlertDialogJava::Show(std::nullopt, "Sure?", 3, result); }, {none, "Sure?", 3, result}},
        {"org.cairn.foundation.toasts.ToastsManager", "showText", [] { ToastsManagerJava::ShowText("Saved"); },
         {"Saved"}},
        {"org.cairn.foundation.localnotifications.LocalNotifications", "schedule",
         [] { LocalNotificationsJava::Schedule("daily", "Velmora", "Come back", 1767052800000LL); },
         {"daily", "Velmora", "Come back", 1767052800000LL}},
        {"org.cairn.foundation.localnotifications.LocalNotifications", "cancel",
         [] { LocalNotificationsJava::Cancel("daily"); }, {"daily"}},
        {"org.cairn.foundation.localnotifications.LocalNotifications", "cancelAll",
         [] { LocalNotificationsJava::CancelAll(); }, {}},
        {"org.cairn.foundation.video.VideoRecorderHelper", "startRecording",
         [] { VideoRecorderHelperJava::StartRecording(std::nullopt, 720, 1280); }, {none, 720, 1280, -1, 30, -1}},
        {"org.cairn.foundation.video.VideoRecorderHelper", "addFrameWithRawImageData",
         [&] { VideoRecorderHelperJava::AddFrameWithRawImageData(png, 2, 1, 3, 30); }, {png, 2, 1, 3, 30}},
        {"org.cairn.foundation.video.VideoRecorderHelper", "stopRecording",
         [] { VideoRecorderHelperJava::StopRecording(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        // Several rows share a class, so each gets a new fake. Its call count then starts at zero,
        // and the last arguments cannot come from an earlier row.
        auto java = Engine::FakeJavaClass::Install(c.className);
        c.call();
        EXPECT_EQ(java->CallCount(c.method), 1u);
        const auto args = java->LastArgs(c.method);
        ASSERT_TRUE(args.has_value());
        // Checked before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(args->size(), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            EXPECT_EQ((*args)[i], c.args[i]) << "argument " << i << ": " << (*args)[i].Describe();
            // The type is compared apart from the value because Java finds a method by its
            // signature: an int sent where a long is declared does not match, even when the number
            // is the same.
            EXPECT_EQ((*args)[i].Type(), c.args[i].Type()) << "argument " << i;
        }
        Engine::JavaBridge::Reset();
    }
}

TEST_F(FoundationJavaSideTest, Answers_AreReadBack) {
    auto share = Engine::FakeJavaClass::Install(ShareDialogJava::CLASS);
    auto notifications = Engine::FakeJavaClass::Install(LocalNotificationsJava::CLASS);
    auto video = Engine::FakeJavaClass::Install(VideoRecorderHelperJava::CLASS);
    // Answers are prepared per method name. One Instagram call answers true and the other false,
    // so a caller that returned a constant or asked the wrong method would be noticed.
    share->Answer("shareImageDataToInstagram", true);
    share->Answer("shareVideoFileToInstagram", false);
    share->Answer("checkPermissions", true);
    notifications->Answer("count", 4);
    video->Answer("startRecording", true);
    video->Answer("addFrameWithRawImageData", true);
    video->Answer("stopRecording", true);
    video->Answer("getLastOutputPath", "/data/out.mp4");

    EXPECT_TRUE(ShareDialogJava::ShareImageDataToInstagram({1, 2}));
    EXPECT_FALSE(ShareDialogJava::ShareVideoFileToInstagram("/v.mp4"));
    // The left side is an optional, so this holds only if the call was recorded and its one
    // argument was the path.
    EXPECT_EQ(share->LastArgs("shareVideoFileToInstagram"), std::vector<JavaValue>{"/v.mp4"});
    EXPECT_TRUE(ShareDialogJava::CheckPermissions());
    EXPECT_EQ(LocalNotificationsJava::Count(), 4);
    EXPECT_TRUE(VideoRecorderHelperJava::StartRecording("/data/out.mp4", 4, 4));
    EXPECT_TRUE(VideoRecorderHelperJava::AddFrameWithRawImageData({0, 0, 0}, 1, 1, 1, 30));
    EXPECT_TRUE(VideoRecorderHelperJava::StopRecording());
    EXPECT_EQ(VideoRecorderHelperJava::GetLastOutputPath(), "/data/out.mp4");

    // The new answer replaces the path given above. A Java null string must come back as
    // std::nullopt, which keeps "no output" apart from an empty path.
    video->Answer("getLastOutputPath", nullptr);
    EXPECT_EQ(VideoRecorderHelperJava::GetLastOutputPath(), std::nullopt);
}

TEST_F(FoundationJavaSideTest, MissingClass_ReachesTheCallerAsAJavaError) {
    // No fake is installed, so the class lookup fails. The exception is caught by hand, not with
    // EXPECT_THROW, because its text is examined: it has to name the class that was missing.
    try {
        ToastsManagerJava::ShowText("hello");
        FAIL() << "a missing class must not pass silently";
    } catch (const Engine::AndroidJavaException& e) {
        EXPECT_NE(std::string(e.what()).find("org.cairn.foundation.toasts.ToastsManager"), std::string::npos) << e.what();
    }
}

TEST_F(FoundationJavaSideTest, LinkedObject_IsNamedAndUnlinkedWithANull) {
    auto factory = Engine::FakeJavaClass::Install("org.cairn.foundation.Sample");
    auto instance = std::make_shared<Engine::FakeJavaObject>();
    // Has to be set before the object below is constructed. The factory then hands out this very
    // instance, so calls made through the object can be read back from it.
    factory->SetInstanceFactory([instance](const std::vector<JavaValue>&) { return instance; });
    Engine::AndroidJavaObject object("org.cairn.foundation.Sample");

    EngineMessageJava::SetSceneObjectName(object, "Popups");
    EXPECT_EQ(instance->LastArgs("setSceneObjectName"), std::vector<JavaValue>{"Popups"});
    // Unlinking is a real call with one null argument. The checks below tell it apart from making
    // no call, which would leave "Popups" as the last argument, and from a call with an empty
    // list.
    EngineMessageJava::SetSceneObjectName(object, std::nullopt);
    const auto unlink = instance->LastArgs("setSceneObjectName");
    ASSERT_TRUE(unlink.has_value());
    ASSERT_EQ(unlink->size(), 1u);
    EXPECT_TRUE((*unlink)[0].IsNull());
}

} // namespace
