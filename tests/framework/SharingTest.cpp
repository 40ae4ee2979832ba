// The sharing facade over the Java side's share dialog class, its dummy platform and the
// gallery batch, with the Java side faked: each test answers the Java calls it needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "engine/app/Application.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/sharing/Sharing.h"
#include "framework/sharing/SharingAssetsBatch.h"
#include "framework/sharing/Sharing_Android.h"
#include "framework/sharing/Sharing_Dummy.h"

namespace {

using Cairn::GalleryPermissionStatus;
using Cairn::Sharing;
using Cairn::Sharing_Android;
using Cairn::SharingAssetPtr;
using Cairn::SharingResult;
using Engine::JavaValue;

// Names of the Java methods, used as keys for the faked answers. The callback proxy sits at a
// different place in each: argument 3 for an image share, 4 for a file share, 3 for an image save
// and 2 for a video save. AnswerProxy needs the matching index.
constexpr const char* SHARE_IMAGE = "shareTextAndImageData";
constexpr const char* SHARE_FILE = "shareTextAndFileAtPath";
constexpr const char* SAVE_IMAGE = "saveImageDataToGallery";
constexpr const char* SAVE_VIDEO = "saveVideoFileToGallery";

// Every answer a callback received, in order.
struct Answers {
    std::vector<SharingResult> results;
    Cairn::SharingResultDelegate Callback() {
        // The callback holds a pointer to this object, so an Answers must stay in place and alive
        // until the last answer has arrived.
        return [this](SharingResult result) { results.push_back(result); };
    }
};

// Answers the proxy at `proxyIndex` of a call with `values`, inside the call.
Engine::FakeJavaTable::Responder AnswerProxy(std::size_t proxyIndex, std::vector<JavaValue> values) {
    // Index and values are captured by value because the fake keeps the responder and runs it on
    // later calls. The result travels through the proxy alone; the Java call itself returns an
    // empty value.
    return [proxyIndex, values](const std::vector<JavaValue>& args) {
        args.at(proxyIndex).AsProxy()->Invoke("onComplete", values);
        return JavaValue();
    };
}

// Member initializers run before the constructor body, so the fake Java class is installed before
// the native side starts.
class SharingTest : public FoundationTesting::FoundationFixture {
protected:
    SharingTest() {
        // Sharing::Instance() throws until the foundation has started, so this has to happen
        // before a test creates an asset.
        StartNative().RunStage2();
        java->SetStrict(true);
    }

    // The Instagram test installs a handler that refers to its local vector, so the handler must
    // not stay behind for the tests that follow.
    ~SharingTest() override { Engine::Application::SetOpenUrlHandler(nullptr); }

    // The bytes are no real PNG. They are carried to Java unread, which lets a test recognise an
    // asset by its content, as with {1} and {2} in the batch tests.
    static SharingAssetPtr Image(std::vector<std::uint8_t> png = {1, 2, 3}) {
        return Sharing::Instance().CreateSharingImageImpl(std::move(png), "Velmora");
    }

    std::shared_ptr<Engine::FakeJavaClass> java =
        Engine::FakeJavaClass::Install("org.cairn.foundation.dialogs.ShareDialog");
};

TEST_F(SharingTest, Instance_IsTheAndroidOneAndNeedsAStartedFoundation) {
    EXPECT_NE(dynamic_cast<Sharing_Android*>(&Sharing::Instance()), nullptr);
    EXPECT_EQ(&Sharing::Instance(), &Sharing::Instance());
    EXPECT_TRUE(Sharing::Supported());

    // The old engine is destroyed before the new one is built. A plain assignment would construct
    // the second while the first was still alive.
    harness.reset();
    harness = std::make_unique<Engine::Harness>();
    EXPECT_THROW(Sharing::Instance(), std::logic_error) << "a fresh runtime has no started foundation";
    // Nothing to share never reaches the instance.
    Answers answers;
    // The check for an empty request comes before the lookup of the instance, or these calls would
    // throw as the one above does. The cast selects the texture overload; the call with
    // std::string() takes the path one.
    EXPECT_NO_THROW(Sharing::ShowDialog("", static_cast<const Engine::Texture2D*>(nullptr),
                                        Cairn::ShareDialogOptions::Default, answers.Callback()));
    EXPECT_NO_THROW(Sharing::ShowDialog("", std::string(), Cairn::ShareDialogOptions::Default, answers.Callback()));
    EXPECT_TRUE(Sharing::TextureToPng(nullptr).empty());
    EXPECT_TRUE(answers.results.empty());
}

// With a started foundation the empty request is dropped just as quietly: no Java call and no
// answer. A caller must not wait for its callback after sharing nothing.
TEST_F(SharingTest, ShowDialog_WithNothingToShareDoesNothing) {
    Answers answers;
    Sharing::ShowDialog("", static_cast<const Engine::Texture2D*>(nullptr), Cairn::ShareDialogOptions::None,
                        answers.Callback());
    Sharing::ShowDialog("", std::string(), Cairn::ShareDialogOptions::None, answers.Callback());
    EXPECT_TRUE(java->Calls().empty());
    EXPECT_TRUE(answers.results.empty());
}

TEST_F(SharingTest, ShowDialog_SendsTheTextAndTheTextureAsPngWithoutCaption) {
    Engine::Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
    // Set before the share, because the answer is given while ShowDialog is still running and is
    // checked right after it returns.
    java->AnswerWith(SHARE_IMAGE, AnswerProxy(3, {static_cast<int>(SharingResult::Cancelled)}));
    Answers answers;
    Sharing::ShowDialog("look", &texture, Cairn::ShareDialogOptions::ExcludeLocalServices, answers.Callback());

    const std::optional<std::vector<JavaValue>> args = java->LastArgs(SHARE_IMAGE);
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 4u);
    // The missing caption goes over as a Java null, not as an empty string.
    EXPECT_TRUE((*args)[0].IsNull());
    EXPECT_EQ((*args)[1], JavaValue("look"));
    EXPECT_EQ((*args)[2].AsByteArray(), texture.EncodeToPNG());
    EXPECT_EQ((*args)[3].AsProxy()->InterfaceName(), "org.cairn.foundation.callbacks.AndroidCallbackProxy1");
    EXPECT_EQ(answers.results, std::vector<SharingResult>{SharingResult::Cancelled});

    // A file share with text only still goes out, typed by the file's extension.
    java->AnswerWith(SHARE_FILE, AnswerProxy(4, {static_cast<int>(SharingResult::Ok)}));
    Sharing::ShowDialog("", std::string("/tmp/clip.mp4"), Cairn::ShareDialogOptions::None, answers.Callback());
    EXPECT_EQ(java->LastArgs(SHARE_FILE)->at(3), JavaValue("video/mp4"));
    EXPECT_EQ(answers.results.back(), SharingResult::Ok);
}

TEST_F(SharingTest, AssetShare_PassesOnTheResultJavaReported) {
    const SharingAssetPtr image = Image();
    const SharingAssetPtr video = Sharing::Instance().CreateSharingVideoImpl("/v/clip.mp4", "Velmora");
    image->SetCaption("Caption");
    image->SetText("Text");
    // Each round replaces both answers and starts with empty results, so a round must yield
    // exactly two. The same two assets serve all three rounds: sharing does not use an asset up,
    // whatever the result was.
    for (SharingResult reported : {SharingResult::Cancelled, SharingResult::Ok, SharingResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(reported));
        java->AnswerWith(SHARE_IMAGE, AnswerProxy(3, {static_cast<int>(reported)}));
        java->AnswerWith(SHARE_FILE, AnswerProxy(4, {static_cast<int>(reported)}));
        Answers answers;
        image->Share(answers.Callback());
        video->Share(answers.Callback());
        EXPECT_EQ(answers.results, (std::vector<SharingResult>{reported, reported}));
    }
    // LastArgs keeps the call of the final round. The arguments are the same in each round, since
    // only the answer changes.
    const std::vector<JavaValue> imageArgs = *java->LastArgs(SHARE_IMAGE);
    EXPECT_EQ(imageArgs[0], JavaValue("Caption"));
    EXPECT_EQ(imageArgs[1], JavaValue("Text"));
    EXPECT_EQ(imageArgs[2].AsByteArray(), (std::vector<std::uint8_t>{1, 2, 3}));
    const std::vector<JavaValue> videoArgs = *java->LastArgs(SHARE_FILE);
    EXPECT_EQ(videoArgs[2], JavaValue("/v/clip.mp4"));
    // A video asset goes out with the general type, although its path ends in .mp4. The file
    // overload of ShowDialog derives "video/mp4" from the same ending.
    EXPECT_EQ(videoArgs[3], JavaValue("video/*"));
}

TEST_F(SharingTest, SaveToGallery_CopiesAnAssetOnceAndPassesOnFailures) {
    // A save is answered with two values, the result and the address of the saved copy. A refusal
    // carries a null in the second place.
    java->AnswerWith(SAVE_IMAGE, AnswerProxy(3, {static_cast<int>(SharingResult::Ok), "content://media/1"}));
    const SharingAssetPtr image = Image();
    Answers answers;
    image->SaveToGallery(answers.Callback());
    image->SaveToGallery(answers.Callback());
    // After an Ok the asset knows it is saved, so the second save is answered without going to
    // Java: two answers from one call. This keeps the gallery from collecting duplicates.
    EXPECT_EQ(java->CallCount(SAVE_IMAGE), 1u);
    EXPECT_EQ(answers.results, (std::vector<SharingResult>{SharingResult::Ok, SharingResult::Ok}));
    const std::vector<JavaValue> args = *java->LastArgs(SAVE_IMAGE);
    EXPECT_EQ(args[1], JavaValue("Velmora"));
    EXPECT_TRUE(args[2].IsNull()) << "the output path is the Java side's choice";
    EXPECT_EQ(args[3].AsProxy()->InterfaceName(), "org.cairn.foundation.dialogs.GalleryCallback");
    // The address from the answer is kept in the asset. The cast to a reference throws if the
    // asset is of another type.
    EXPECT_EQ(dynamic_cast<Sharing_Android::SharingImageAsset&>(*image).GalleryUri(), "content://media/1");

    // A refused save is passed on and leaves the asset unsaved: the next save asks again.
    java->AnswerWith(SAVE_VIDEO, AnswerProxy(2, {static_cast<int>(SharingResult::PermissionDenied), JavaValue()}));
    const SharingAssetPtr video = Sharing::Instance().CreateSharingVideoImpl("/v/clip.mp4", "Velmora");
    answers.results.clear();
    video->SaveToGallery(answers.Callback());
    video->SaveToGallery(answers.Callback());
    EXPECT_EQ(java->CallCount(SAVE_VIDEO), 2u);
    EXPECT_EQ(answers.results,
              (std::vector<SharingResult>{SharingResult::PermissionDenied, SharingResult::PermissionDenied}));
}

TEST_F(SharingTest, SaveToGallery_AnswerAfterTheAssetIsGoneStillReachesTheCallback) {
    std::shared_ptr<Engine::AndroidJavaProxy> held;
    // Keeps the proxy and does not answer, which leaves the save open after the call has returned.
    java->AnswerWith(SAVE_IMAGE, [&](const std::vector<JavaValue>& args) {
        held = args[3].AsProxy();
        return JavaValue();
    });
    Answers answers;
    // The asset is a temporary and this statement holds its only named use, so the test lets go of
    // it before the answer comes. The callback therefore has to be reachable through the proxy,
    // not through the asset.
    Image()->SaveToGallery(answers.Callback());
    ASSERT_TRUE(held);
    held->Invoke("onComplete", {static_cast<int>(SharingResult::Ok), "content://media/2"});
    EXPECT_EQ(answers.results, std::vector<SharingResult>{SharingResult::Ok});
}

TEST_F(SharingTest, Batch_AnswersOnceForTheRun) {
    Answers answers;
    // An empty list and a list of nulls count as the same thing. Both are answered with
    // EmptyRequest inside the call, so unlike an empty ShowDialog the caller does hear back.
    Cairn::SharingAssetsBatch({}).SaveToGallery(answers.Callback());
    Cairn::SharingAssetsBatch({nullptr, nullptr}).SaveToGallery(answers.Callback());
    EXPECT_EQ(answers.results, (std::vector<SharingResult>{SharingResult::EmptyRequest, SharingResult::EmptyRequest}));
    EXPECT_TRUE(java->Calls().empty());

    // The first refusal stops the run before the second asset.
    java->AnswerWith(SAVE_IMAGE,
                     AnswerProxy(3, {static_cast<int>(SharingResult::PermissionDenied), JavaValue()}));
    answers.results.clear();
    // The null is skipped, the asset {1} is refused and {2} is never sent: one Java call, whose
    // bytes are {1}, and one answer for the whole run.
    Cairn::SharingAssetsBatch refused({nullptr, Image({1}), Image({2})});
    refused.SaveToGallery(answers.Callback());
    EXPECT_EQ(answers.results, std::vector<SharingResult>{SharingResult::PermissionDenied});
    EXPECT_EQ(java->CallCount(SAVE_IMAGE), 1u);
    EXPECT_EQ(java->LastArgs(SAVE_IMAGE)->at(0).AsByteArray(), std::vector<std::uint8_t>{1});
    EXPECT_FALSE(refused.Running());
}

TEST_F(SharingTest, Batch_SecondCallerOfARunningBatchGetsFailedAlone) {
    std::vector<std::shared_ptr<Engine::AndroidJavaProxy>> held;
    // Holding the proxies stops the run in the middle, so the test decides when each asset is
    // answered.
    java->AnswerWith(SAVE_IMAGE, [&](const std::vector<JavaValue>& args) {
        held.push_back(args[3].AsProxy());
        return JavaValue();
    });
    Cairn::SharingAssetsBatch batch({Image({1}), nullptr, Image({2})});
    Answers first;
    Answers second;
    batch.SaveToGallery(first.Callback());
    // The second caller is refused at once with Failed. The run already under way and its callback
    // are not affected.
    batch.SaveToGallery(second.Callback());
    EXPECT_EQ(second.results, std::vector<SharingResult>{SharingResult::Failed});
    EXPECT_TRUE(first.results.empty());
    // Only one proxy although two images wait: assets are saved one at a time, the next after the
    // previous has been answered.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(batch.Running());

    // Answering the first image sends the second from inside this Invoke, so held grows from 1 to
    // 2. The first caller hears nothing until the last asset is done.
    held[0]->Invoke("onComplete", {static_cast<int>(SharingResult::Ok), "content://media/1"});
    ASSERT_EQ(held.size(), 2u) << "the null entry is skipped";
    EXPECT_TRUE(first.results.empty());
    held[1]->Invoke("onComplete", {static_cast<int>(SharingResult::Ok), "content://media/2"});
    EXPECT_EQ(first.results, std::vector<SharingResult>{SharingResult::Ok});
    EXPECT_EQ(second.results.size(), 1u);
    EXPECT_FALSE(batch.Running());

    // Saved assets answer at once: a new run completes inside the call, without Java.
    Answers again;
    // Both images are saved by now, so the batch gets through them without a new proxy and held
    // stays at 2.
    batch.SaveToGallery(again.Callback());
    EXPECT_EQ(again.results, std::vector<SharingResult>{SharingResult::Ok});
    EXPECT_EQ(held.size(), 2u);
}

// The batch must leave its running state before it calls back, or the nested call would be turned
// away as a second caller.
TEST_F(SharingTest, Batch_CanStartAgainInsideItsOwnCallback) {
    java->AnswerWith(SAVE_IMAGE, AnswerProxy(3, {static_cast<int>(SharingResult::Failed), JavaValue()}));
    Cairn::SharingAssetsBatch batch({Image()});
    Answers inner;
    int outerCalls = 0;
    batch.SaveToGallery([&](SharingResult) {
        ++outerCalls;
        batch.SaveToGallery(inner.Callback());
    });
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(inner.results, std::vector<SharingResult>{SharingResult::Failed}) << "a new run, not a busy refusal";
    // The count is what proves the new run. A busy refusal would also answer Failed, but without a
    // Java call, leaving the count at 1. The failed save left the asset unsaved, so the nested run
    // sends it again.
    EXPECT_EQ(java->CallCount(SAVE_IMAGE), 2u);
}

TEST_F(SharingTest, GetDataType_MapsExactExtensionsAndLogsTheRest) {
    struct Case {
        const char* path;
        const char* type;
        const char* logged;  // the extension named in the log line; null when none is written
    };
    const Case cases[] = {
        {"/a/notes.txt", "text/plain", nullptr}, {"/a/pic.png", "image/png", nullptr},
        {"/a/pic.jpg", "image/jpeg", nullptr},   {"/a/pic.jpeg", "image/jpeg", nullptr},
        {"/a/clip.avi", "video/mp4", nullptr},   {"/a/clip.mp4", "video/mp4", nullptr},
        {"/a/clip.MP4", "*/*", "MP4"},           {"/a/archive.tar.gz", "*/*", "gz"},
        {"/a/README", "*/*", ""},                {"", "*/*", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each path, so the entries counted below belong to this path alone.
        Engine::LogCapture log;
        EXPECT_EQ(Sharing_Android::GetDataType(c.path), c.type);
        // Null and "" differ here: null expects no log line, while "" expects one that names an
        // empty extension.
        if (!c.logged) {
            EXPECT_TRUE(log.Entries().empty());
            continue;
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains(std::string("Failed to determine MIME type associated with '") + c.logged +
                                 "' file extension."));
    }
}

TEST_F(SharingTest, Instagram_MissingAppOpensItsStorePageWhenAskedAndAnswersFailed) {
    std::vector<std::string> opened;
    Engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    // These two Java methods report success through their return value and use no proxy, so a
    // plain Answer is enough. False stands for the image share not going through, true for the
    // video share working.
    java->Answer("shareImageDataToInstagram", false);
    java->Answer("shareVideoFileToInstagram", true);
    const SharingAssetPtr image = Image();
    const SharingAssetPtr video = Sharing::Instance().CreateSharingVideoImpl("/v/clip.mp4", "Velmora");
    Answers answers;
    image->ShareToInstagram(answers.Callback());
    EXPECT_TRUE(opened.empty()) << "the store page opens only when asked";
    // Only this call opens the page: the one before did not ask for it, and the video share after
    // it succeeds, so its flag has no effect. Opening the page does not change the answer, which
    // is still Failed.
    image->ShareToInstagram(true, answers.Callback());
    video->ShareToInstagram(true, answers.Callback());
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.instagram.android"});
    EXPECT_EQ(answers.results,
              (std::vector<SharingResult>{SharingResult::Failed, SharingResult::Failed, SharingResult::Ok}));
}

TEST_F(SharingTest, GalleryPermission_AsksTheJavaSide) {
    java->Answer("checkPermissions", true);
    // The request passes nothing but the proxy, hence index 0. The status arrives as an int and
    // has to come out as the matching GalleryPermissionStatus.
    java->AnswerWith("requestPermissions", AnswerProxy(0, {static_cast<int>(GalleryPermissionStatus::Denied)}));
    Engine::LogCapture log;
    EXPECT_TRUE(Sharing::HasPermissionToGallery());
    EXPECT_TRUE(log.Contains("HasPermissionToGallery()"));
    std::vector<GalleryPermissionStatus> statuses;
    Sharing::RequestPermissionToGallery([&](GalleryPermissionStatus status) { statuses.push_back(status); });
    EXPECT_EQ(statuses, std::vector<GalleryPermissionStatus>{GalleryPermissionStatus::Denied});
    EXPECT_EQ(java->LastArgs("requestPermissions")->at(0).AsProxy()->InterfaceName(),
              "org.cairn.foundation.dialogs.GalleryPermissionsCallback");
}

TEST_F(SharingTest, Dummy_IsUnsupportedAndAnswersAtOnce) {
    // Built directly, because Sharing::Instance() gives the Android implementation in this setup.
    Cairn::Sharing_Dummy dummy;
    EXPECT_FALSE(dummy.SupportedImpl());
    // The gallery permission counts as granted even though sharing is unsupported, both here and
    // in the request below. Callers get past the permission step and learn of the missing support
    // from the result of the share or save.
    EXPECT_TRUE(dummy.HasPermissionToGalleryImpl());
    Answers answers;
    dummy.ShowDialogImpl("t", Cairn::SharingBytes{1}, Cairn::ShareDialogOptions::None, answers.Callback());
    dummy.ShowDialogImpl("t", std::string("/a.png"), Cairn::ShareDialogOptions::None, answers.Callback());
    for (const SharingAssetPtr& asset : {dummy.CreateSharingImageImpl({1}, "A"), dummy.CreateSharingVideoImpl("/v", "A")}) {
        asset->Share(answers.Callback());
        asset->SaveToGallery(answers.Callback());
        asset->ShareToInstagram(true, answers.Callback());
    }
    // Eight answers: two from the dialogs and three from each of the two assets. All have arrived
    // by now, so each callback ran inside its call.
    EXPECT_EQ(answers.results, std::vector<SharingResult>(8, SharingResult::NotSupported));
    std::vector<GalleryPermissionStatus> statuses;
    dummy.RequestPermissionToGalleryImpl([&](GalleryPermissionStatus status) { statuses.push_back(status); });
    EXPECT_EQ(statuses, std::vector<GalleryPermissionStatus>{GalleryPermissionStatus::Granted});
    EXPECT_TRUE(java->Calls().empty());
}

} // namespace
