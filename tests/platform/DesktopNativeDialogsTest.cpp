// The desktop's framework classes for the alert dialog, the toasts and the video recorder, as
// the framework's callers reach them: the alert shows the engine's dialog or is answered by
// the popup policy after the Java call returned, and the Android recorder records over the
// desktop helper, which counts what it is given.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/ui/SystemPopup.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/media/NativeVideoRecorder.h"
#include "framework/nativedialogs/AlertDialog.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopVideoRecorderHelper.h"

namespace {

using Cairn::NativeDialogs::AlertDialogButtons;
using Cairn::NativeDialogs::AlertDialogCallback;
using Cairn::NativeDialogs::AlertDialogResult;
using Engine::PopupButton;
using QKDesktop::DesktopAlertDialog;

// Each test registers the Java-side class it needs, calls it through the framework's own entry
// point and then steps the harness, because an alert's answer arrives on a later frame. Nothing is
// registered by default, so a test that calls a class must register it first.
class DesktopNativeDialogsTest : public ::testing::Test {
protected:
    // The bridge's registrations are static state, so they are dropped here and do not reach the
    // next test. The body runs before the members are destroyed, so the harness still exists at
    // this point.
    ~DesktopNativeDialogsTest() override { Engine::JavaBridge::Reset(); }

    // `answer` is the button the policy presses for a headless alert, and `windowed` selects the
    // engine's dialog instead. The table test calls this once per row and relies on a later
    // registration replacing the earlier one under the same class name.
    void RegisterAlert(PopupButton answer, bool windowed) {
        Engine::JavaBridge::RegisterClass(DesktopAlertDialog::CLASS_NAME,
                                          std::make_shared<DesktopAlertDialog>(DesktopAlertDialog::Options{answer, windowed}));
    }

    // Shows an alert the way the framework's Android implementation does.
    void ShowAlert(AlertDialogButtons buttons, const std::optional<std::string>& title = "Velmora") {
        // The button set crosses as a plain integer, so a value outside the enum reaches the Java
        // side unchanged. The callback writes into the fixture's `results`, so it may only run
        // while the fixture is alive.
        Cairn::Android::AlertDialogJava::Show(
            title, "Leave the puzzle?", static_cast<std::int32_t>(buttons),
            std::make_shared<AlertDialogCallback>([this](AlertDialogResult result) { results.push_back(result); }));
    }

    Engine::Harness harness;
    // Answers are appended rather than overwritten, so the size shows whether an alert answered
    // twice.
    std::vector<AlertDialogResult> results;
};

TEST_F(DesktopNativeDialogsTest, HeadlessAlert_IsAnsweredByThePolicyOnTheNextFrameOnce) {
    struct Case {
        const char* name;
        AlertDialogButtons buttons;
        PopupButton answer;
        AlertDialogResult expected;
    };
    // The same policy button means different results in different sets: Negative is No for YesNo
    // but Cancel for OkCancal, while YesNoCancel has its Cancel on Neutral. The last two rows ask
    // for a button the set lacks and get the positive one, so YesNo with Neutral ends as Yes.
    const std::vector<Case> cases = {
        {"yes", AlertDialogButtons::YesNo, PopupButton::Positive, AlertDialogResult::Yes},
        {"no", AlertDialogButtons::YesNo, PopupButton::Negative, AlertDialogResult::No},
        {"cancel of ok-cancel", AlertDialogButtons::OkCancal, PopupButton::Negative, AlertDialogResult::Cancel},
        {"cancel of yes-no-cancel", AlertDialogButtons::YesNoCancel, PopupButton::Neutral, AlertDialogResult::Cancel},
        {"ok when the asked button is absent", AlertDialogButtons::Ok, PopupButton::Negative, AlertDialogResult::Ok},
        {"yes when there is no neutral", AlertDialogButtons::YesNo, PopupButton::Neutral, AlertDialogResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share `results`. Without the clear, the second row would compare {Yes, No} with
        // {No} and fail.
        results.clear();
        RegisterAlert(c.answer, false);
        ShowAlert(c.buttons);
        EXPECT_TRUE(results.empty()) << "not within the Java call";
        harness.Step();
        EXPECT_EQ(results, std::vector<AlertDialogResult>{c.expected});
        // Three further frames give a repeated answer the chance to show up before the count is
        // checked.
        harness.Step(3);
        EXPECT_EQ(results.size(), 1u) << "once";
    }
}

TEST_F(DesktopNativeDialogsTest, WindowedAlert_ShowsTheEngineDialogAndAPressAnswersItsResult) {
    // The policy's answer is Positive while the test presses the negative button, so a No can only
    // come from the press.
    RegisterAlert(PopupButton::Positive, true);
    ShowAlert(AlertDialogButtons::YesNoCancel, std::nullopt);
    // The spec is read before any frame is stepped, while the dialog is up. The assertion ends the
    // test on null, ahead of the dereferences below.
    const Engine::PopupSpec* shown = Engine::SystemPopup::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "");
    EXPECT_EQ(shown->message, "Leave the puzzle?");
    // The labels stand in the order positive, negative, neutral, which is why pressing Negative
    // below must give No.
    EXPECT_EQ(shown->labels, (std::array<std::optional<std::string>, 3>{"Yes", "No", "Cancel"}));
    EXPECT_TRUE(results.empty());

    // The rect is dereferenced directly, so this needs a dialog on show that has a Negative
    // button.
    const Engine::Vector2 no = Engine::SystemPopup::ButtonRect(PopupButton::Negative)->Center();
    // A press is a Began and an Ended of the same touch id at the same point, with a frame between
    // them so that the engine handles the two phases separately.
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Began, no);
    harness.Step();
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Ended, no);
    harness.Step(5);
    EXPECT_EQ(results, std::vector<AlertDialogResult>{AlertDialogResult::No});
    EXPECT_FALSE(Engine::SystemPopup::IsShowing());
}

TEST_F(DesktopNativeDialogsTest, AlertWithAnUnknownButtonSet_IsAJavaError) {
    RegisterAlert(PopupButton::Positive, false);
    // 7 is no member of the enum. The exception leaves the call itself, and the two frames after
    // it show that no answer had been queued before the throw.
    EXPECT_THROW(ShowAlert(static_cast<AlertDialogButtons>(7)), Engine::AndroidJavaException);
    harness.Step(2);
    EXPECT_TRUE(results.empty());
}

TEST_F(DesktopNativeDialogsTest, Toast_IsTheEnginesToast) {
    Engine::JavaBridge::RegisterClass(QKDesktop::DesktopToastsManager::CLASS_NAME,
                                      std::make_shared<QKDesktop::DesktopToastsManager>());
    // The text can be read back at once; unlike an alert's answer, it needs no frame step.
    Cairn::Android::ToastsManagerJava::ShowText("Saved to the album");
    EXPECT_EQ(Engine::SystemPopup::ToastText(), "Saved to the album");
}

TEST_F(DesktopNativeDialogsTest, AndroidRecorderOverTheDesktopHelper_CountsFramesAndBytesAndAnswersThePath) {
    // The test keeps its own pointer to the registered object, so it can read the counters that
    // the recorder's Java calls change.
    auto helper = std::make_shared<QKDesktop::DesktopVideoRecorderHelper>();
    Engine::JavaBridge::RegisterClass(QKDesktop::DesktopVideoRecorderHelper::CLASS_NAME, helper);
    Cairn::Media::NativeVideoRecorder_Android recorder(2, 2);

    // With no path given, the helper falls back to vcr_desktop.mp4 in the persistent data folder,
    // as checked after the stop.
    ASSERT_TRUE(recorder.StartRecording(std::nullopt));
    EXPECT_TRUE(helper->Recording());
    EXPECT_EQ(helper->Width(), 2);
    EXPECT_EQ(helper->Height(), 2);
    EXPECT_EQ(helper->FrameRate(), 30);
    // A second start during a recording is refused by the recorder itself: the call list below
    // holds a single startRecording, so the helper was not asked again.
    EXPECT_FALSE(recorder.StartRecording("/elsewhere.mp4"));

    Engine::Texture2D frame(2, 2, Engine::TextureFormat::RGBA32, false);
    frame.SetPixels32(std::vector<Engine::Color32>{{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}});
    // The second argument is a repeat count. Three appends of 2 give 6 frames, but the bytes are
    // counted once per append: 2 x 2 pixels x 3 bytes = 12, so 36 in all.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(recorder.AppendFrame(frame, 2, 30));
    EXPECT_EQ(helper->AppendCount(), 3);
    EXPECT_EQ(helper->FrameCount(), 6);
    EXPECT_EQ(helper->ByteCount(), 3 * 12);
    // The alpha bytes are gone and the rows are swapped: the second row (7 to 12) comes first,
    // then the first row (1 to 6).
    EXPECT_EQ(helper->LastFrame(), (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));

    std::vector<std::string> paths;
    // The path is checked without stepping a frame, so the callback has to run inside the call.
    EXPECT_TRUE(recorder.StopRecording([&](const std::string& path) { paths.push_back(path); }));
    const std::string expected =
        (std::filesystem::path(Engine::Application::PersistentDataPath()) / "vcr_desktop.mp4").string();
    EXPECT_EQ(paths, std::vector<std::string>{expected});
    EXPECT_FALSE(helper->Recording());
    EXPECT_EQ(helper->Calls(), (std::vector<std::string>{"startRecording", "addFrameWithRawImageData",
                                                         "addFrameWithRawImageData", "addFrameWithRawImageData",
                                                         "stopRecording", "getLastOutputPath"}));

    // A path given to the start is the one answered; frames after the stop are refused.
    ASSERT_TRUE(recorder.StartRecording("/data/video/level.mp4"));
    EXPECT_TRUE(recorder.StopRecording([&](const std::string& path) { paths.push_back(path); }));
    EXPECT_EQ(paths.back(), "/data/video/level.mp4");
    // These calls go round the recorder, so the refusal is the helper's own. Twelve bytes fit a 2
    // x 2 frame, which leaves the ended recording as the reason.
    EXPECT_FALSE(Cairn::Android::VideoRecorderHelperJava::AddFrameWithRawImageData(std::vector<std::uint8_t>(12), 2, 2, 1, 30));
    EXPECT_FALSE(Cairn::Android::VideoRecorderHelperJava::StopRecording());
}

TEST_F(DesktopNativeDialogsTest, DesktopHelper_RefusesFramesOfAnotherSize) {
    auto helper = std::make_shared<QKDesktop::DesktopVideoRecorderHelper>();
    Engine::JavaBridge::RegisterClass(QKDesktop::DesktopVideoRecorderHelper::CLASS_NAME, helper);
    using Cairn::Android::VideoRecorderHelperJava;
    EXPECT_EQ(VideoRecorderHelperJava::GetLastOutputPath(), std::nullopt);
    // A zero width is refused and leaves no recording open, since the valid start that follows
    // succeeds.
    EXPECT_FALSE(VideoRecorderHelperJava::StartRecording("/v.mp4", 0, 4));
    ASSERT_TRUE(VideoRecorderHelperJava::StartRecording("/v.mp4", 2, 2));
    // A 2 x 2 frame needs 2 * 2 * 3 = 12 bytes, so 11 is one short.
    EXPECT_FALSE(VideoRecorderHelperJava::AddFrameWithRawImageData(std::vector<std::uint8_t>(11), 2, 2, 1, 30));
    // A 1 x 4 frame also takes 12 bytes, so the refusal shows that the dimensions are compared
    // with those of the start, not just the byte count.
    EXPECT_FALSE(VideoRecorderHelperJava::AddFrameWithRawImageData(std::vector<std::uint8_t>(12), 1, 4, 1, 30));
    // Size and bytes are right here; the repeat count of 0 is what is refused.
    EXPECT_FALSE(VideoRecorderHelperJava::AddFrameWithRawImageData(std::vector<std::uint8_t>(12), 2, 2, 0, 30));
    EXPECT_EQ(helper->FrameCount(), 0);
    EXPECT_TRUE(VideoRecorderHelperJava::AddFrameWithRawImageData(std::vector<std::uint8_t>(12), 2, 2, 1, 30));
    EXPECT_EQ(helper->FrameCount(), 1);
}

} // namespace
