// Sharing over the Java side's share dialog class ("org.cairn.foundation.dialogs.ShareDialog").
// The Java side answers through the proxies below; each hands its numbers to the game's
// callback as they came, on the thread the Java side calls from (the main thread).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/android/AndroidCallbackProxy.h"
#include "framework/sharing/Sharing.h"

namespace Cairn {

class Sharing_Android : public Sharing {
public:
    // A gallery save's answer: the result and the saved item's uri (none unless saved).
    using GalleryResultDelegate = std::function<void(SharingResult result, const std::optional<std::string>& assetId)>;

    // The photo-sharing app whose store page opens when it is missing.
    static constexpr const char* INSTAGRAM_PACKAGE = "com.instagram.android";
    // The MIME type of a shared video file.
    static constexpr const char* VIDEO_MIME_TYPE = "video/*";

    // The share sheet's answer, through the one-value callback interface.
    class SharingResultDelegateProxy : public Android::AndroidCallbackProxy<int> {
    public:
        explicit SharingResultDelegateProxy(SharingResultDelegate callback);
    };

    // A gallery save's answer: `onComplete`(result, uri).
    class GalleryResultDelegateProxy : public Android::AndroidCallbackProxy<int, std::optional<std::string>> {
    public:
        explicit GalleryResultDelegateProxy(GalleryResultDelegate callback);
    };

    // A permission request's answer: `onComplete`(status).
    class GalleryPermissionDelegateProxy : public Android::AndroidCallbackProxy<int> {
    public:
        explicit GalleryPermissionDelegateProxy(GalleryPermissionDelegate callback);
    };

    class SharingImageAsset;
    class SharingVideoAsset;

    Sharing_Android() = default;

    bool SupportedImpl() const override { return true; }
    // Both share with no caption; the options are ignored.
    void ShowDialogImpl(const std::string& text, const SharingBytes& imageData, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    void ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    bool HasPermissionToGalleryImpl() override;
    void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) override;
    SharingAssetPtr CreateSharingImageImpl(SharingBytes imageData, const std::string& album) override;
    SharingAssetPtr CreateSharingVideoImpl(const std::string& path, const std::string& album) override;

    // The MIME type of the file's extension (without its dot, compared exactly): "txt",
    // "png", "jpg"/"jpeg", "avi"/"mp4"; anything else, or no extension, gives "*/*" after
    // logging "Failed to determine MIME type associated with '<extension>' file extension.".
    static std::string GetDataType(const std::string& path);

    // Opens the photo-sharing app's store page through the engine's open-URL service.
    static void OpenInstagramAppInGooglePlay();
};

// A picture: PNG bytes (empty for none) saved under `album`.
class Sharing_Android::SharingImageAsset final : public ISharingAsset,
                                                 public std::enable_shared_from_this<SharingImageAsset> {
public:
    SharingImageAsset(SharingBytes imageData, std::string album);

    using ISharingAsset::Share;
    using ISharingAsset::ShareToInstagram;

    const std::optional<std::string>& Caption() const override { return _caption; }
    void SetCaption(std::optional<std::string> caption) override { _caption = std::move(caption); }
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override { _text = std::move(text); }

    // Answers the result the Java side reported.
    void Share(ShareDialogOptions options, SharingResultDelegate callback) override;
    void SaveToGallery(SharingResultDelegate callback) override;
    void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) override;

    // The gallery's uri of the saved picture; none until a save answered Ok.
    const std::optional<std::string>& GalleryUri() const { return _galleryUri; }

private:
    std::string _album;
    SharingBytes _imageData;
    std::optional<std::string> _galleryUri;
    std::optional<std::string> _caption;
    std::string _text;
};

// A video file saved under `album`.
class Sharing_Android::SharingVideoAsset final : public ISharingAsset,
                                                 public std::enable_shared_from_this<SharingVideoAsset> {
public:
    SharingVideoAsset(std::string path, std::string album);

    using ISharingAsset::Share;
    using ISharingAsset::ShareToInstagram;

    const std::optional<std::string>& Caption() const override { return _caption; }
    void SetCaption(std::optional<std::string> caption) override { _caption = std::move(caption); }
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override { _text = std::move(text); }

    void Share(ShareDialogOptions options, SharingResultDelegate callback) override;
    void SaveToGallery(SharingResultDelegate callback) override;
    void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) override;

    const std::optional<std::string>& GalleryUri() const { return _galleryUri; }

private:
    std::string _album;
    std::string _path;
    std::optional<std::string> _galleryUri;
    std::optional<std::string> _caption;
    std::string _text;
};

} // namespace Cairn
