// The framework's sharing facade: hands a picture, a video or a text to the system's share
// sheet, saves pictures and videos into the device gallery under an album name, sends them to
// the photo-sharing app, and checks or asks for the gallery permission. Every outcome comes
// back as a SharingResult through a callback (now or on a later frame, on the main thread).
//
// The static operations forward to the ...Impl operations of one instance per runtime, made on
// first use: the Android one, which talks to the Java side's share dialog class (on the desktop
// the desktop Java side stands in for it). Sharing_Dummy is the one for a machine without any
// native layer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Cairn {

// The outcome of a sharing operation; the numbers are the Java side's.
enum class SharingResult : std::int32_t {
    None = 0,
    Ok = 1,
    Cancelled = 2,
    Failed = 3,
    NotSupported = 100,
    EmptyRequest = 101,
    Unauthorized = 102,
    PermissionDenied = 103,
};

// Which services the share sheet leaves out; the Android share sheet ignores them.
enum class ShareDialogOptions : std::int32_t {
    None = 0,
    ExcludeLocalServices = 1,
    ExcludeNetworkServices = 2,
    Default = 0,
};

// Whether the app may write into the gallery; the numbers are the Java side's.
enum class GalleryPermissionStatus : std::int32_t {
    Unauthorized = 0,
    Granted = 1,
    Denied = 2,
};

// A sharing operation's answer. May be empty: the answer is then dropped.
using SharingResultDelegate = std::function<void(SharingResult result)>;
// A permission request's answer. May be empty.
using GalleryPermissionDelegate = std::function<void(GalleryPermissionStatus status)>;

// PNG bytes; empty stands for "no picture" (a null texture or one that did not encode).
using SharingBytes = std::vector<std::uint8_t>;

// One shareable picture or video made by Sharing, owned by whoever made it. An answer that
// arrives after the asset is gone still reaches its callback.
class ISharingAsset {
public:
    virtual ~ISharingAsset() = default;

    // Free texts handed to the share sheet with the item; no caption by default.
    virtual const std::optional<std::string>& Caption() const = 0;
    virtual void SetCaption(std::optional<std::string> caption) = 0;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;

    // Opens the share sheet with the item.
    virtual void Share(ShareDialogOptions options, SharingResultDelegate callback) = 0;
    void Share(SharingResultDelegate callback) { Share(ShareDialogOptions::None, std::move(callback)); }
    // Copies the item into the gallery's album. An item is copied once: after a save that
    // answered Ok, later saves answer Ok at once.
    virtual void SaveToGallery(SharingResultDelegate callback) = 0;
    // Hands the item to the photo-sharing app: Ok when it took it, else Failed (after opening
    // the app's store page when `openAppStore`).
    virtual void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) = 0;
    void ShareToInstagram(SharingResultDelegate callback) { ShareToInstagram(false, std::move(callback)); }
};

using SharingAssetPtr = std::shared_ptr<ISharingAsset>;

class Sharing {
public:
    virtual ~Sharing() = default;

    // The runtime's instance, made on first use; the first use throws std::logic_error while
    // the foundation has not started (CairnFoundation::AssertStarted).
    static Sharing& Instance();

    // Whether the platform has a share sheet.
    static bool Supported();

    // Shares `text` with the texture as a PNG. With an empty text and nothing encoded (no
    // texture, or one that did not encode) nothing happens and the callback is never called.
    static void ShowDialog(const std::string& text, const Engine::Texture2D* texture, ShareDialogOptions options,
                           SharingResultDelegate callback);
    // Shares `text` with the file at `filePath`. With both empty nothing happens.
    static void ShowDialog(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                           SharingResultDelegate callback);

    // Logs "HasPermissionToGallery()" and answers whether the gallery may be written.
    static bool HasPermissionToGallery();
    static void RequestPermissionToGallery(GalleryPermissionDelegate callback);

    // An image asset of the texture as a PNG under `album`; made even when nothing encoded.
    static SharingAssetPtr CreateSharingImage(const Engine::Texture2D* texture, const std::string& album);
    // A video asset of the file at `path` under `album`.
    static SharingAssetPtr CreateSharingVideo(const std::string& path, const std::string& album);

    // The texture as PNG bytes; empty for no texture, and empty (with the exception logged)
    // when the encoding throws. Needs no started foundation.
    static SharingBytes TextureToPng(const Engine::Texture2D* texture);

    // --- what each platform implements ---
    virtual bool SupportedImpl() const = 0;
    virtual void ShowDialogImpl(const std::string& text, const SharingBytes& imageData, ShareDialogOptions options,
                                SharingResultDelegate callback) = 0;
    virtual void ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                                SharingResultDelegate callback) = 0;
    virtual bool HasPermissionToGalleryImpl() = 0;
    virtual void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) = 0;
    virtual SharingAssetPtr CreateSharingImageImpl(SharingBytes imageData, const std::string& album) = 0;
    virtual SharingAssetPtr CreateSharingVideoImpl(const std::string& path, const std::string& album) = 0;

protected:
    Sharing() = default;
};

} // namespace Cairn
