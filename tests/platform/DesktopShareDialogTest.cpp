// The desktop's share dialog and local notifications classes behind the framework's facades:
// a saved picture lands as a PNG in the album's folder under the pictures folder and decodes
// back to the texture's pixels, answers come on the next frame, never inside the call, and the
// share sheet and the photo-sharing app are absent.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "framework/notifications/LocalNotifications_Android.h"
#include "framework/sharing/Sharing_Android.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/desktop/DesktopLocalNotifications.h"
#include "platform/desktop/DesktopShareDialog.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;
using Cairn::SharingResult;
using QKDesktop::DesktopShareDialog;

// Reads the whole file untranslated, so that pictures and videos can be compared byte for byte. A
// file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "file://" uri of a plain path back to the path.
fs::path PathOf(const std::string& uri) {
    EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
    return fs::path(uri.substr(7));
}

// Runs the framework's sharing facade against the desktop's Java side, with the pictures folder
// moved into the test's data folder so that saves do not touch the user's own pictures.
class DesktopShareDialogTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so `pictures` already holds its path when it is
    // passed as an option.
    DesktopShareDialogTest() {
        QKDesktop::DesktopJavaOptions options;
        options.picturesDir = pictures.string();
        QKDesktop::RegisterDesktopJavaSide(options);
    }
    ~DesktopShareDialogTest() override {
        // The handler is static and one test fills it with a lambda over its own local vector.
        // Clearing it keeps a later test from calling into a vector that is gone.
        Engine::Application::SetOpenUrlHandler(nullptr);
        Engine::JavaBridge::Reset();
    }

    // Saves through the facade's asset and steps a frame for the answer.
    SharingResult Save(const Cairn::SharingAssetPtr& asset) {
        std::vector<SharingResult> results;
        asset->SaveToGallery([&](SharingResult result) { results.push_back(result); });
        EXPECT_TRUE(results.empty()) << "answered inside the Java call";
        harness.Step();
        EXPECT_EQ(results.size(), 1u);
        // The fatal assertions of the test library cannot be used in a function that returns a
        // value, so a missing answer is reported above and then becomes None instead of calling
        // front() on an empty vector.
        return results.empty() ? SharingResult::None : results.front();
    }

    Engine::Harness harness;
    // Declared after `harness` because members are built in order, and the data path is asked for
    // once the harness is set up.
    const fs::path pictures = fs::path(Engine::Application::PersistentDataPath()) / "Pictures";
    Cairn::Sharing_Android sharing;
};

TEST_F(DesktopShareDialogTest, SavedPictureIsAPngInTheAlbumFolderWithTheTexturesPixels) {
    Engine::Texture2D texture(3, 2, Engine::TextureFormat::RGB24);
    // All six colours differ, so a flipped, mirrored or channel-swapped picture would not compare
    // equal. Alpha is 255 throughout because RGB24 stores none.
    const std::vector<Engine::Color32> pixels{{255, 0, 0, 255}, {0, 255, 0, 255},   {0, 0, 255, 255},
                                              {10, 20, 30, 255}, {200, 100, 50, 255}, {255, 255, 255, 255}};
    texture.SetPixels32(pixels);
    const Cairn::SharingAssetPtr first = sharing.CreateSharingImageImpl(Cairn::Sharing::TextureToPng(&texture), "Velmora");
    const Cairn::SharingAssetPtr second = sharing.CreateSharingImageImpl(Cairn::Sharing::TextureToPng(&texture), "Velmora");
    ASSERT_EQ(Save(first), SharingResult::Ok);
    ASSERT_EQ(Save(second), SharingResult::Ok);

    // The cast to a reference throws if the facade returned another asset type. The uri is
    // optional and is checked before it is dereferenced.
    const auto& firstUri = dynamic_cast<Cairn::Sharing_Android::SharingImageAsset&>(*first).GalleryUri();
    const auto& secondUri = dynamic_cast<Cairn::Sharing_Android::SharingImageAsset&>(*second).GalleryUri();
    ASSERT_TRUE(firstUri && secondUri);
    EXPECT_NE(*firstUri, *secondUri) << "a second save never overwrites the first";
    for (const std::string& uri : {*firstUri, *secondUri}) {
        const fs::path file = PathOf(uri);
        EXPECT_EQ(file.parent_path(), pictures / "Velmora");
        EXPECT_EQ(file.extension(), ".png");
        // The texture starts as 1 x 1, so the 3 x 2 size checked below can only come from the
        // decoded file.
        Engine::Texture2D decoded(1, 1);
        ASSERT_TRUE(decoded.LoadImage(ReadBytes(file)));
        ASSERT_EQ(decoded.Width(), 3);
        ASSERT_EQ(decoded.Height(), 2);
        EXPECT_EQ(decoded.GetPixels32(), pixels);
    }
    // A default-constructed directory iterator is the end, so this counts the entries: exactly the
    // two pictures, with no temporary file left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures / "Velmora"), fs::directory_iterator()), 2);
}

TEST_F(DesktopShareDialogTest, SaveOfNoPictureOrAMissingVideoFailsAndWritesNothing) {
    Engine::LogCapture log;
    EXPECT_EQ(Save(sharing.CreateSharingImageImpl({}, "Velmora")), SharingResult::Failed);
    // The bytes begin with a GIF signature, so data that is present but is not a PNG is refused as
    // well as empty data.
    EXPECT_EQ(Save(sharing.CreateSharingImageImpl({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "Velmora")),
              SharingResult::Failed);
    EXPECT_EQ(Save(sharing.CreateSharingVideoImpl((pictures / "none.mp4").string(), "Velmora")), SharingResult::Failed);
    // Even the album folder is absent, so a failed save leaves no empty directory behind.
    EXPECT_FALSE(fs::exists(pictures / "Velmora"));
}

TEST_F(DesktopShareDialogTest, SavedVideoIsCopiedWithItsExtension) {
    const fs::path source = fs::path(Engine::Application::PersistentDataPath()) / "clip.mp4";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the save copies it. The text shows that the copy does not depend on the file being a real
    // video.
    std::ofstream(source, std::ios::binary) << "not really a video";
    const Cairn::SharingAssetPtr video = sharing.CreateSharingVideoImpl(source.string(), "Clips");
    ASSERT_EQ(Save(video), SharingResult::Ok);
    const auto& uri = dynamic_cast<Cairn::Sharing_Android::SharingVideoAsset&>(*video).GalleryUri();
    ASSERT_TRUE(uri);
    const fs::path copy = PathOf(*uri);
    EXPECT_EQ(copy.parent_path(), pictures / "Clips");
    EXPECT_EQ(copy.extension(), ".mp4");
    EXPECT_EQ(ReadBytes(copy), ReadBytes(source));
}

TEST_F(DesktopShareDialogTest, ShareSheetAndPhotoAppAreAbsentAndThePermissionIsHeld) {
    std::vector<std::string> opened;
    Engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    std::vector<SharingResult> results;
    auto record = [&](SharingResult result) { results.push_back(result); };
    const Cairn::SharingAssetPtr image = sharing.CreateSharingImageImpl({1, 2}, "Velmora");
    // The three requests cover raw bytes, a file path and an asset's own share. Each must answer
    // once, which gives the three NotSupported results after the step.
    sharing.ShowDialogImpl("look", Cairn::SharingBytes{1}, Cairn::ShareDialogOptions::None, record);
    sharing.ShowDialogImpl("look", std::string("/a/b.png"), Cairn::ShareDialogOptions::None, record);
    image->Share(record);
    EXPECT_TRUE(results.empty()) << "the share sheet's answers come after the call";
    harness.Step();
    EXPECT_EQ(results, std::vector<SharingResult>(3, SharingResult::NotSupported));

    results.clear();
    // Unlike the share sheet, this answers Failed inside the call, with no frame stepped, and
    // opens the app's store page through the url handler.
    image->ShareToInstagram(true, record);
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Failed});
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.instagram.android"});

    EXPECT_TRUE(sharing.HasPermissionToGalleryImpl());
    std::vector<Cairn::GalleryPermissionStatus> statuses;
    // The permission is already held, yet a request still answers on the next frame, so a caller
    // may not count on the status when the call returns.
    sharing.RequestPermissionToGalleryImpl([&](Cairn::GalleryPermissionStatus status) { statuses.push_back(status); });
    EXPECT_TRUE(statuses.empty());
    harness.Step();
    EXPECT_EQ(statuses, std::vector<Cairn::GalleryPermissionStatus>{Cairn::GalleryPermissionStatus::Granted});
}

TEST_F(DesktopShareDialogTest, StorePageOfAHeadlessRunIsOnlyLogged) {
    // The variable has to be set before the share call, and the scope restricts it to this test.
    // No url handler is installed, so the log is where the store address is looked for. The null
    // callback shows that an answer need not be listened for.
    TestSupport::ScopedEnv headless("VELMORA_HEADLESS", "1");
    Engine::LogCapture log;
    sharing.CreateSharingImageImpl({1}, "Velmora")->ShareToInstagram(true, nullptr);
    EXPECT_TRUE(log.Contains("market://details?id=com.instagram.android"));
}

TEST_F(DesktopShareDialogTest, AlbumNamesBecomeOneFolderName) {
    // A slash or a tab becomes an underscore while a space stays, so "../up" turns into the single
    // name ".._up" and cannot climb out of the pictures folder. Names that would mean the folder
    // itself, its parent or nothing become "Album".
    const std::pair<const char*, const char*> cases[] = {
        {"Velmora", "Velmora"}, {"My Pictures", "My Pictures"}, {"a/b", "a_b"},  {"../up", ".._up"},
        {"..", "Album"},        {".", "Album"},                 {"", "Album"},   {"tab\there", "tab_here"},
    };
    for (const auto& [album, folder] : cases) EXPECT_EQ(DesktopShareDialog::AlbumFolderName(album), folder) << album;
    // The slashes stay, a space becomes %20 and a percent sign becomes %25, so "x%1" is written
    // "x%251" and cannot be mistaken for an escape.
    EXPECT_EQ(DesktopShareDialog::FileUri("/tmp/My Pictures/x%1.png"), "file:///tmp/My%20Pictures/x%251.png");
}

TEST_F(DesktopShareDialogTest, UserPicturesFolder_ComesFromTheUserDirsFileElsePictures) {
    const fs::path home = fs::path(Engine::Application::PersistentDataPath()) / "home";
    const fs::path config = home / "cfg";
    fs::create_directories(config);
    // Both variables point into the test's folder, so the lookup reads neither the real home nor
    // the real configuration.
    TestSupport::ScopedEnv homeVariable("HOME", home.c_str());
    TestSupport::ScopedEnv configVariable("XDG_CONFIG_HOME", config.c_str());
    struct Case {
        const char* file;  // the user-dirs.dirs text; null: no file
        fs::path expected;
    };
    // An absolute path is taken as it stands and a leading $HOME is expanded. The fallback is
    // Pictures under the home folder when there is no file, no pictures entry, a relative path, or
    // an entry that names just the home folder itself.
    const Case cases[] = {
        {nullptr, home / "Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home / "Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"relative\"\n", home / "Pictures"},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // The previous row's file is removed first, otherwise the row with no file would read a
        // stale one. Removing a file that does not exist is not an error.
        fs::remove(config / "user-dirs.dirs");
        if (c.file) std::ofstream(config / "user-dirs.dirs") << c.file;
        EXPECT_EQ(fs::path(DesktopShareDialog::UserPicturesDirectory()), c.expected);
    }
    // An empty option means the user's folder is looked up; the last row's file has no pictures
    // entry, so the fallback applies. A folder that is given is used unchanged, without a lookup.
    EXPECT_EQ(fs::path(DesktopShareDialog("").PicturesDirectory()), home / "Pictures");
    EXPECT_EQ(DesktopShareDialog("/given").PicturesDirectory(), "/given");
}

// --- local notifications ---

class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    // The notification tests use no pictures, so the default options are enough here.
    DesktopLocalNotificationsTest() { QKDesktop::RegisterDesktopJavaSide({}); }
    ~DesktopLocalNotificationsTest() override { Engine::JavaBridge::Reset(); }

    Engine::ManualClock clock{Engine::DateTime(2024, 5, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc)};
    // Refers to `clock`, so it is declared after it and destroyed before it. While it lives, the
    // current time moves only when a test advances the clock.
    Engine::ScopedClock scopedClock{clock};
    Engine::Harness harness;
    Cairn::LocalNotifications_Android notifications;
};

TEST_F(DesktopLocalNotificationsTest, PendingListIsKeptByIdUntilCancelledOrDue) {
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    notifications.ScheduleImpl(Cairn::LocalNotification("a", "A", "first"), now.AddSeconds(10));
    notifications.ScheduleImpl(Cairn::LocalNotification("b", "B", "second"), now.AddSeconds(60));
    // Scheduling id "a" again replaces its entry and its time: it is now due after 30 seconds
    // instead of 10, and the count stays at 2.
    notifications.ScheduleImpl(Cairn::LocalNotification("a", "A", "again"), now.AddSeconds(30));
    EXPECT_EQ(notifications.CountImpl(), 2) << "the same id replaces its notification";
    notifications.CancelImpl("b");
    // Cancelling an unknown id changes nothing and is not an error.
    notifications.CancelImpl("missing");
    EXPECT_EQ(notifications.CountImpl(), 1);

    notifications.ScheduleImpl(Cairn::LocalNotification("c", "C", "third"), now.AddSeconds(45));
    // "a" is due at exactly 30 seconds and already counts as delivered at that moment, while "c",
    // due at 45, is the one still pending.
    clock.Advance(Engine::TimeSpan::FromSeconds(30));
    EXPECT_EQ(notifications.CountImpl(), 1) << "a notification whose time came is no longer pending";
    notifications.CancelAllImpl();
    EXPECT_EQ(notifications.CountImpl(), 0);
    // Cancelling everything on a list that is already empty is accepted too.
    notifications.CancelAllImpl();
    EXPECT_EQ(notifications.CountImpl(), 0);
}

TEST_F(DesktopLocalNotificationsTest, CallsOfOtherShapesAreRefused) {
    Engine::AndroidJavaClass java(QKDesktop::DesktopLocalNotifications::JAVA_CLASS);
    // The delivery time is missing here, and the next call passes a number as the id. As with a
    // Java method lookup, the count and the kinds of the arguments must both match.
    EXPECT_THROW(java.CallStatic("schedule", "id", "t", "x"), Engine::AndroidJavaException);
    EXPECT_THROW(java.CallStatic("schedule", 5, "t", "x", 1000LL), Engine::AndroidJavaException);
    EXPECT_THROW(java.CallStatic("show"), Engine::AndroidJavaException);
    // The refused calls left nothing pending.
    EXPECT_EQ(java.CallStatic<int>("count"), 0);
}

} // namespace
