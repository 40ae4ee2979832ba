// Native video recorders and the recorder component: the frame bytes the Android recorder
// hands to Java (rows flipped to top-down, RGB), its idle and recording states, disposal, the
// Dummy that Create builds, and the component's textures and camera over a recording.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/FakeJavaClass.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/media/NativeVideoRecorder.h"
#include "framework/media/VideoRecorder.h"

namespace {

using Cairn::Media::NativeVideoRecorder;
using Cairn::Media::NativeVideoRecorder_Android;
using Cairn::Media::NativeVideoRecorder_Dummy;
using Cairn::Media::ObjectDisposedException;
using Cairn::Media::VideoRecorder;
using Engine::Color32;
using Engine::JavaValue;

// Checks the video recorders against a fake Java class, so a test can assert both what a recorder
// answers and what it sends across the bridge. The fixture scripts success for starting, adding a
// frame and stopping, and a test changes one of those answers to reach a refusal path. The first
// tests drive a native recorder directly through start, append and stop. The later ones put a
// recorder component beside a camera and follow the textures and the native recorder it holds from
// start to release. Call counts and last arguments cover everything since the call log was last
// cleared.
constexpr const char* HELPER_CLASS = "org.cairn.foundation.video.VideoRecorderHelper";

class NativeVideoRecorderTest : public ::testing::Test {
protected:
    // The body runs after the member initializers, so the fake class is already installed when its
    // default answers are set.
    NativeVideoRecorderTest() {
        java->Answer("startRecording", true);
        java->Answer("addFrameWithRawImageData", true);
        java->Answer("stopRecording", true);
        java->Answer("getLastOutputPath", "/data/video/out.mp4");
    }
    // Resetting the harness by hand tears the engine down before the bridge is reset. Left to
    // member destruction, that teardown would come after this body, with the bridge already reset.
    ~NativeVideoRecorderTest() override {
        harness.reset();
        Engine::JavaBridge::Reset();
    }

    // A texture whose read-back order (rows bottom-up) is `pixels`.
    static std::unique_ptr<Engine::Texture2D> TextureOf(int width, int height, const std::vector<Color32>& pixels,
                                                        Engine::TextureFormat format = Engine::TextureFormat::RGBA32) {
        // `pixels` needs width * height entries, starting with the bottom row from left to right.
        // For a 2x2 texture that is bottom left, bottom right, top left, top right.
        auto texture = std::make_unique<Engine::Texture2D>(width, height, format, false);
        texture->SetPixels32(pixels);
        return texture;
    }

    // Declared ahead of `java`, because members are initialized in declaration order and the
    // engine is therefore up before the fake class is installed.
    std::unique_ptr<Engine::Harness> harness = std::make_unique<Engine::Harness>();
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(HELPER_CLASS);
};

TEST_F(NativeVideoRecorderTest, AppendedFrame_ReachesJavaTopRowFirstAsRgb) {
    // No two channels share a value, so a swapped channel, a row out of place or an alpha byte
    // that slips through changes the expected bytes.
    const Color32 bl(10, 11, 12, 13), br(20, 21, 22, 23), tl(30, 31, 32, 33), tr(40, 41, 42, 43);
    const Color32 ml(50, 51, 52, 53), mr(60, 61, 62, 63);
    struct Case {
        int width, height;
        std::vector<Color32> readBack;
        std::vector<std::uint8_t> bytes;
    };
    // In the 2x3 case the read-back rows are bl br, ml mr, tl tr. The expected bytes start with tl
    // (30, 31, 32) and end with br, while the middle row keeps its place. The 3x1 case has a
    // single row, so its order stays the same, and its nine bytes show that a row is not padded to
    // a multiple of four.
    const std::vector<Case> cases = {
        {2, 2, {bl, br, tl, tr}, {30, 31, 32, 40, 41, 42, 10, 11, 12, 20, 21, 22}},
        {2, 3, {bl, br, ml, mr, tl, tr}, {30, 31, 32, 40, 41, 42, 50, 51, 52, 60, 61, 62, 10, 11, 12, 20, 21, 22}},
        {3, 1, {bl, br, tl}, {10, 11, 12, 20, 21, 22, 30, 31, 32}},
    };
    // RGBA textures go through their pixels, the capture texture's RGB24 through its raw rows.
    for (const Engine::TextureFormat format : {Engine::TextureFormat::RGBA32, Engine::TextureFormat::RGB24})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " format " +
                     std::to_string(static_cast<int>(format)));
        // The recorder takes the size of the case, since a frame of any other size would be
        // refused.
        NativeVideoRecorder_Android recorder(c.width, c.height);
        ASSERT_TRUE(recorder.StartRecording("/data/video/a.mp4"));
        const auto texture = TextureOf(c.width, c.height, c.readBack, format);
        EXPECT_TRUE(recorder.AppendFrame(*texture, 3, 30));
        const auto args = java->LastArgs("addFrameWithRawImageData");
        ASSERT_TRUE(args.has_value());
        // After the bytes come the recorder's size and then the two numbers given to AppendFrame,
        // passed on unchanged.
        EXPECT_EQ(*args, (std::vector<JavaValue>{c.bytes, c.width, c.height, 3, 30}));
        // The buffer is reused: a second frame overwrites the first.
        const auto second =
            TextureOf(c.width, c.height, std::vector<Color32>(c.readBack.size(), Color32(1, 2, 3, 4)), format);
        EXPECT_TRUE(recorder.AppendFrame(*second, 1, 30));
        std::vector<std::uint8_t> flat;
        // One RGB triple per pixel, so the 2x3 case expects 18 bytes. With every pixel alike, any
        // byte left over from the first frame would show.
        for (std::size_t i = 0; i < c.readBack.size(); ++i) flat.insert(flat.end(), {1, 2, 3});
        EXPECT_EQ((*java->LastArgs("addFrameWithRawImageData"))[0], JavaValue(flat));
        EXPECT_TRUE(recorder.StopRecording(nullptr));
        // Clearing the log keeps the next case from reading this one's arguments if its own call
        // never reached Java.
        java->ClearCalls();
    }
}

// Follows the frame buffer through a recording: empty before the start, 720 * 1280 * 3 = 2,764,800
// bytes during it, and empty again after the stop.
TEST_F(NativeVideoRecorderTest, Android_StartsWithItsSizeAndANullPathForAnEmptyOne) {
    NativeVideoRecorder_Android recorder(720, 1280);
    EXPECT_FALSE(recorder.InProgress());
    EXPECT_TRUE(recorder.FrameData().empty());
    ASSERT_TRUE(recorder.StartRecording(""));
    EXPECT_TRUE(recorder.InProgress());
    EXPECT_EQ(recorder.FrameData().size(), 720u * 1280u * 3u);
    // The empty path arrives as a Java null and not as an empty string. The size follows, and the
    // other three numbers are the same whatever the recorder's caller does, as StartRecording
    // takes only the path here.
    EXPECT_EQ(java->LastArgs("startRecording"), (std::vector<JavaValue>{nullptr, 720, 1280, -1, 30, -1}));
    EXPECT_TRUE(recorder.StopRecording(nullptr));
    EXPECT_TRUE(recorder.FrameData().empty());

    // A missing path gives the same null as an empty one.
    ASSERT_TRUE(recorder.StartRecording(std::nullopt));
    EXPECT_TRUE((*java->LastArgs("startRecording"))[0].IsNull());
    // The recording has to end before the next start, because a recorder in progress answers false
    // to StartRecording.
    recorder.StopRecording(nullptr);
    ASSERT_TRUE(recorder.StartRecording("/data/video/b.mp4"));
    EXPECT_EQ((*java->LastArgs("startRecording"))[0], JavaValue("/data/video/b.mp4"));
}

// The refused start must leave the running recording as it was. The single Java call shows that
// the second request stops short of the bridge, and the 4 * 4 * 3 = 48 byte buffer is still there.
TEST_F(NativeVideoRecorderTest, StartWhileRecording_AnswersFalseAndKeepsTheRecording) {
    NativeVideoRecorder_Android recorder(4, 4);
    ASSERT_TRUE(recorder.StartRecording("/data/video/a.mp4"));
    EXPECT_FALSE(recorder.StartRecording("/data/video/other.mp4"));
    EXPECT_TRUE(recorder.InProgress());
    EXPECT_EQ(java->CallCount("startRecording"), 1u);
    EXPECT_EQ(recorder.FrameData().size(), 4u * 4u * 3u);
}

TEST_F(NativeVideoRecorderTest, IdleRecorder_RefusesFramesAndStopsWithoutAskingJava) {
    NativeVideoRecorder_Android recorder(2, 2);
    // The texture has the recorder's own size, so the refusals below come from the idle state and
    // not from a size mismatch.
    const auto texture = TextureOf(2, 2, std::vector<Color32>(4));
    EXPECT_FALSE(recorder.AppendFrame(*texture, 1, 30));
    EXPECT_FALSE(recorder.StopRecording([](const std::string&) { ADD_FAILURE() << "no recording to finish"; }));
    // A refused start leaves it idle too.
    java->Answer("startRecording", false);
    // Here Java is asked and says no. The recorder must not keep a buffer or count as in progress,
    // or the next AppendFrame would go through.
    EXPECT_FALSE(recorder.StartRecording("/data/video/a.mp4"));
    EXPECT_FALSE(recorder.InProgress());
    EXPECT_TRUE(recorder.FrameData().empty());
    EXPECT_FALSE(recorder.AppendFrame(*texture, 1, 30));
    // The count covers both appends, the one before any start and the one after the refused start.
    EXPECT_EQ(java->CallCount("addFrameWithRawImageData"), 0u);
    EXPECT_EQ(java->CallCount("stopRecording"), 0u);
}

TEST_F(NativeVideoRecorderTest, FrameOfAnotherSize_IsRefusedWithoutAJavaCall) {
    NativeVideoRecorder_Android recorder(2, 2);
    ASSERT_TRUE(recorder.StartRecording("/data/video/a.mp4"));
    // Only the width differs, 3 against 2, which is enough for a refusal. The recording itself
    // goes on, so one bad frame does not end it.
    const auto wrong = TextureOf(3, 2, std::vector<Color32>(6));
    EXPECT_FALSE(recorder.AppendFrame(*wrong, 1, 30));
    EXPECT_EQ(java->CallCount("addFrameWithRawImageData"), 0u);
    EXPECT_TRUE(recorder.InProgress());
}

// The finished path is asked of Java only when the stop succeeded and there is a callback to
// receive it, which is why just the first case expects one getLastOutputPath call.
TEST_F(NativeVideoRecorderTest, Stop_CallsBackWithTheFinishedPathOnlyWhenJavaFinishedTheFile) {
    struct Case {
        bool javaFinished;
        bool withCallback;
        std::vector<std::string> paths;
        std::size_t pathAsked;
    };
    const std::vector<Case> cases = {
        {true, true, {"/data/video/out.mp4"}, 1}, {true, false, {}, 0}, {false, true, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.javaFinished ? "finished" : "refused") + (c.withCallback ? " with callback" : ""));
        // The fake is shared by the cases, so its log is cleared for the path count to belong to
        // this case alone.
        java->ClearCalls();
        java->Answer("stopRecording", c.javaFinished);
        NativeVideoRecorder_Android recorder(2, 2);
        ASSERT_TRUE(recorder.StartRecording("/data/video/a.mp4"));
        std::vector<std::string> paths;
        // Stays empty unless the case wants a callback, so StopRecording also has to cope with an
        // empty one.
        NativeVideoRecorder::StopRecordingCallback callback;
        if (c.withCallback) callback = [&](const std::string& path) { paths.push_back(path); };
        EXPECT_EQ(recorder.StopRecording(callback), c.javaFinished);
        // A stop ends the recording on this side whatever Java answered; the return value alone
        // tells whether the file was finished.
        EXPECT_FALSE(recorder.InProgress());
        // The list is compared right after StopRecording returns, so the callback has to run
        // inside that call and not later.
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(java->CallCount("getLastOutputPath"), c.pathAsked);
    }
}

// Disposes in the middle of a recording, which also drops the frame buffer. The second Dispose
// must pass without throwing, while every later operation throws.
TEST_F(NativeVideoRecorderTest, DisposedRecorder_ThrowsNamingItselfOnEveryOperation) {
    NativeVideoRecorder_Android recorder(2, 2);
    ASSERT_TRUE(recorder.StartRecording("/data/video/a.mp4"));
    recorder.Dispose();
    EXPECT_TRUE(recorder.Disposed());
    EXPECT_TRUE(recorder.FrameData().empty());
    recorder.Dispose();
    // A texture of the right size, so AppendFrame has no other reason to turn it down.
    const auto texture = TextureOf(2, 2, std::vector<Color32>(4));
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"StartRecording", [&] { recorder.StartRecording("/x.mp4"); }},
        {"StopRecording", [&] { recorder.StopRecording(nullptr); }},
        {"AppendFrame", [&] { recorder.AppendFrame(*texture, 1, 30); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            // Reached only when the operation returned normally. An exception of another type is
            // not caught below and fails the test as well.
            ADD_FAILURE() << "a disposed recorder must throw";
        } catch (const ObjectDisposedException& error) {
            // The reported name is that of the base class, not NativeVideoRecorder_Android.
            EXPECT_EQ(error.ObjectName(), "NativeVideoRecorder");
            EXPECT_NE(std::string(error.what()).find("NativeVideoRecorder"), std::string::npos);
        }
    }
    // Neither Dispose nor the StopRecording that threw asked Java to stop.
    EXPECT_EQ(java->CallCount("stopRecording"), 0u);
}

// On the platform the tests run on, Create gives the Dummy. It keeps the requested size but
// refuses to start, and the empty call log shows that it never turns to the Java class, although
// one is installed.
TEST_F(NativeVideoRecorderTest, Create_BuildsAnUnsupportedDummyThatNeverRecords) {
    std::unique_ptr<NativeVideoRecorder> recorder = NativeVideoRecorder::Create(320, 240);
    ASSERT_NE(recorder, nullptr);
    EXPECT_NE(dynamic_cast<NativeVideoRecorder_Dummy*>(recorder.get()), nullptr);
    EXPECT_FALSE(recorder->Supported());
    EXPECT_EQ(recorder->FrameWidth(), 320);
    EXPECT_EQ(recorder->FrameHeight(), 240);
    EXPECT_FALSE(recorder->StartRecording("/data/video/a.mp4"));
    EXPECT_FALSE(recorder->InProgress());
    EXPECT_TRUE(java->Calls().empty());
}

TEST_F(NativeVideoRecorderTest, DefaultPath_IsTheInternalStorageFileForTheBaseAndNoneForAndroid) {
    // The default path lies in the foundation's internal storage, so a host has to exist before
    // the Dummy is asked for it.
    Cairn::CairnFoundation::CreateHost();
    Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance();
    ASSERT_NE(foundation, nullptr);
    NativeVideoRecorder_Dummy dummy(2, 2);
    EXPECT_EQ(dummy.GetDefaultPath(),
              (std::filesystem::path(foundation->InternalStoragePath()) / "vcr_temp.mp4").string());
    NativeVideoRecorder_Android android(2, 2);
    // Having no default fits StartRecording, which accepts a missing path and passes it to Java as
    // null.
    EXPECT_EQ(android.GetDefaultPath(), std::nullopt);
}

// ---------------------------------------------------------------------------------------
// The component

// A recorder component whose starts use the Android recorder over the fake Java class.
class AndroidVideoRecorder : public VideoRecorder {
protected:
    // The inherited version would lead to the Dummy in this environment, and no start could
    // succeed. Replacing just this step leaves the rest of the component's code under test.
    std::unique_ptr<NativeVideoRecorder> CreateRecorder(std::int32_t width, std::int32_t height) override {
        return std::make_unique<NativeVideoRecorder_Android>(width, height);
    }
};

// Inherits the scripted Java answers and the teardown order, and adds a camera with a recorder
// component on the same object.
class VideoRecorderComponentTest : public NativeVideoRecorderTest {
protected:
    template <class T>
    T* MakeRecorder() {
        // The camera is added before the component, which later reports it as its frame source.
        // The 8x4 size is set before any start, so a recorded frame is 8 * 4 * 3 = 96 bytes.
        Engine::GameObject* object = Engine::GameObject::Create("RecordingCamera");
        camera = object->AddComponent<Engine::Camera>();
        T* component = object->AddComponent<T>();
        component->_frameWidth = 8;
        component->_frameHeight = 4;
        return component;
    }

    // Null until MakeRecorder has run.
    Engine::Camera* camera = nullptr;
};

// A start that fails must undo its set-up: no native recorder, no textures, and no target left on
// the camera. Appending and stopping then answer false instead of failing on the missing recorder.
TEST_F(VideoRecorderComponentTest, WithTheDummy_StartAnswersFalseAndLeavesNoTextures) {
    VideoRecorder* recorder = MakeRecorder<VideoRecorder>();
    EXPECT_FALSE(recorder->StartRecording("/data/video/a.mp4"));
    EXPECT_FALSE(recorder->InProgress());
    EXPECT_EQ(recorder->Recorder(), nullptr);
    EXPECT_EQ(recorder->RenderTarget(), nullptr);
    EXPECT_EQ(recorder->CaptureTexture(), nullptr);
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    EXPECT_FALSE(recorder->AppendFrame(1, 30));
    EXPECT_FALSE(recorder->StopRecording(nullptr));
}

// Follows a whole recording through the component, from the textures it makes to their destruction
// after the stop.
TEST_F(VideoRecorderComponentTest, Recording_DrawsEachFrameIntoItsOwnTexturesAndStopReleasesThem) {
    AndroidVideoRecorder* recorder = MakeRecorder<AndroidVideoRecorder>();
    ASSERT_TRUE(recorder->StartRecording("/data/video/a.mp4"));
    EXPECT_TRUE(recorder->InProgress());
    EXPECT_EQ(recorder->FrameSource(), camera);
    // These references turn false once their object is destroyed, so they can still tell its fate
    // after the component's own getters have gone null.
    Engine::Ref<Engine::RenderTexture> target(recorder->RenderTarget());
    Engine::Ref<Engine::Texture2D> capture(recorder->CaptureTexture());
    ASSERT_TRUE(target);
    ASSERT_TRUE(capture);
    EXPECT_EQ(target->Width(), 8);
    EXPECT_EQ(target->Height(), 4);
    EXPECT_EQ(target->Depth(), 0);
    EXPECT_EQ(capture->Format(), Engine::TextureFormat::RGB24);
    EXPECT_EQ(camera->TargetTexture(), target.Get());
    // A second start is refused while recording, so the textures held above stay the ones in use.
    EXPECT_FALSE(recorder->StartRecording("/data/video/b.mp4"));

    // AppendFrame may switch the active render texture while it reads the frame back, but has to
    // restore the one noted here.
    Engine::RenderTexture* before = Engine::RenderTexture::Active();
    EXPECT_TRUE(recorder->AppendFrame(2, 30));
    EXPECT_TRUE(recorder->AppendFrame(1, 30));
    // Two appends give two Java calls, although the first passed 2 as its leading number; that
    // number does not repeat the frame.
    EXPECT_EQ(java->CallCount("addFrameWithRawImageData"), 2u);
    const auto frame = java->LastArgs("addFrameWithRawImageData");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ((*frame)[0].AsByteArray().size(), 8u * 4u * 3u);
    EXPECT_EQ(Engine::RenderTexture::Active(), before);
    EXPECT_FALSE(camera->Enabled()) << "between frames the camera does not draw on its own";

    std::vector<std::string> paths;
    EXPECT_TRUE(recorder->StopRecording([&](const std::string& path) {
        // Clear has run by the time the caller hears of the file.
        EXPECT_EQ(recorder->Recorder(), nullptr);
        paths.push_back(path);
    }));
    EXPECT_EQ(paths, std::vector<std::string>{"/data/video/out.mp4"});
    EXPECT_FALSE(recorder->InProgress());
    EXPECT_EQ(recorder->RenderTarget(), nullptr);
    EXPECT_EQ(recorder->CaptureTexture(), nullptr);
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    // The getters are null at once, but the objects are given a step to be destroyed before the
    // references are checked.
    harness->Step();
    EXPECT_FALSE(target) << "the render texture is destroyed";
    EXPECT_FALSE(capture) << "the capture texture is destroyed";
}

// When Java refuses the stop, the component is no longer in progress yet keeps its native recorder
// and textures. The next start is what clears them, so they do not pile up.
TEST_F(VideoRecorderComponentTest, RefusedStop_KeepsTheTexturesUntilTheNextStartReleasesThem) {
    AndroidVideoRecorder* recorder = MakeRecorder<AndroidVideoRecorder>();
    ASSERT_TRUE(recorder->StartRecording("/data/video/a.mp4"));
    Engine::Ref<Engine::RenderTexture> first(recorder->RenderTarget());
    java->Answer("stopRecording", false);
    EXPECT_FALSE(recorder->StopRecording([](const std::string&) { ADD_FAILURE() << "the file was not finished"; }));
    EXPECT_FALSE(recorder->InProgress());
    EXPECT_NE(recorder->Recorder(), nullptr);
    EXPECT_EQ(recorder->RenderTarget(), first.Get());

    // This start succeeds because the failed stop had already ended the first recording. It makes
    // new textures, and the old one is gone after a step.
    ASSERT_TRUE(recorder->StartRecording("/data/video/b.mp4"));
    EXPECT_NE(recorder->RenderTarget(), nullptr);
    harness->Step();
    EXPECT_FALSE(first) << "the kept texture is released when a new recording starts";
}

// Covers the two ways out without a stop: a start that Java refuses, and the destruction of the
// object in the middle of a recording.
TEST_F(VideoRecorderComponentTest, RefusedStartAndDestruction_ReleaseEverything) {
    java->Answer("startRecording", false);
    AndroidVideoRecorder* recorder = MakeRecorder<AndroidVideoRecorder>();
    EXPECT_FALSE(recorder->StartRecording("/data/video/a.mp4"));
    EXPECT_EQ(recorder->Recorder(), nullptr);
    EXPECT_EQ(recorder->RenderTarget(), nullptr);

    java->Answer("startRecording", true);
    // The same component can start again after a refusal.
    ASSERT_TRUE(recorder->StartRecording("/data/video/a.mp4"));
    Engine::Ref<Engine::RenderTexture> target(recorder->RenderTarget());
    // StopRecording is never called here, so the component's own destruction has to release the
    // render texture.
    Engine::Object::Destroy(recorder->GetGameObject());
    harness->Step(2);
    EXPECT_FALSE(target);
}

} // namespace
