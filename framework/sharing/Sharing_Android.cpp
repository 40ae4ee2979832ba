/*
 * Carries the game's share, save and permission requests to ShareDialogJava and turns the numbers
 * that come back into the game's enums. Share, save and permission calls wrap the callback in a
 * proxy for the Java side to answer, while the Instagram calls get a bool back directly and answer
 * before they return. An asset keeps its payload, caption and text for whichever of its methods is
 * called. The one thing an answer changes in it is the gallery uri, which turns later saves into
 * an immediate Ok.
 */
#include "framework/sharing/Sharing_Android.h"

#include <filesystem>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/profiles/AppProfile.h"

namespace Cairn {

namespace {

using Android::ShareDialogJava;

// Lets callers pass no callback: calling an empty std::function would throw
// std::bad_function_call.
void Answer(const SharingResultDelegate& callback, SharingResult result) {
    if (callback) callback(result);
}

} // namespace

// The callback is tested before the lambda takes it over, and an empty one becomes a null
// delegate, so the lambda never calls an empty std::function. The cast checks nothing: a number
// without a matching enumerator reaches the game unchanged.
Sharing_Android::SharingResultDelegateProxy::SharingResultDelegateProxy(SharingResultDelegate callback)
    : AndroidCallbackProxy<int>(callback ? Android::AndroidCallbackDelegate<int>(
                                               [callback = std::move(callback)](int result) {
                                                   callback(static_cast<SharingResult>(result));
                                               })
                                         : nullptr) {}

Sharing_Android::GalleryResultDelegateProxy::GalleryResultDelegateProxy(GalleryResultDelegate callback)
    : AndroidCallbackProxy<int, std::optional<std::string>>(
          ShareDialogJava::GALLERY_CALLBACK_INTERFACE,
          callback ? Android::AndroidCallbackDelegate<int, std::optional<std::string>>(
                         [callback = std::move(callback)](int result, std::optional<std::string> uri) {
                             // The callback gets the uri by reference to this lambda's own
                             // parameter, so it must copy the string to keep it after returning.
                             callback(static_cast<SharingResult>(result), uri);
                         })
                   : nullptr) {}

Sharing_Android::GalleryPermissionDelegateProxy::GalleryPermissionDelegateProxy(GalleryPermissionDelegate callback)
    : AndroidCallbackProxy<int>(ShareDialogJava::GALLERY_PERMISSIONS_CALLBACK_INTERFACE,
                                callback ? Android::AndroidCallbackDelegate<int>(
                                               [callback = std::move(callback)](int status) {
                                                   callback(static_cast<GalleryPermissionStatus>(status));
                                               })
                                         : nullptr) {}

void Sharing_Android::ShowDialogImpl(const std::string& text, const SharingBytes& imageData, ShareDialogOptions,
                                     SharingResultDelegate callback) {
    // The proxy is made even for an empty callback, so the Java call gets an object to answer in
    // either case.
    ShareDialogJava::ShareTextAndImageData(std::nullopt, text, imageData,
                                           std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

void Sharing_Android::ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions,
                                     SharingResultDelegate callback) {
    ShareDialogJava::ShareTextAndFileAtPath(std::nullopt, text, filePath, GetDataType(filePath),
                                            std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

bool Sharing_Android::HasPermissionToGalleryImpl() { return ShareDialogJava::CheckPermissions(); }

void Sharing_Android::RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) {
    ShareDialogJava::RequestPermissions(std::make_shared<GalleryPermissionDelegateProxy>(std::move(callback)));
}

SharingAssetPtr Sharing_Android::CreateSharingImageImpl(SharingBytes imageData, const std::string& album) {
    // The asset has to be owned by a shared_ptr: SaveToGallery relies on weak_from_this, which
    // gives an empty pointer otherwise, and the uri of a finished save would then not be stored.
    return std::make_shared<SharingImageAsset>(std::move(imageData), album);
}

SharingAssetPtr Sharing_Android::CreateSharingVideoImpl(const std::string& path, const std::string& album) {
    return std::make_shared<SharingVideoAsset>(path, album);
}

std::string Sharing_Android::GetDataType(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    if (extension == "txt") return "text/plain";
    if (extension == "png") return "image/png";
    if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
    if (extension == "avi" || extension == "mp4") return "video/mp4";
    Engine::Debug::LogWarning("Failed to determine MIME type associated with '" + extension + "' file extension.");
    return "*/*";
}

void Sharing_Android::OpenInstagramAppInGooglePlay() {
    const std::optional<std::string> url =
        AppProfile::Instance()->GetApplicationPageUrl(AppUrlType::PlatformDefault, INSTAGRAM_PACKAGE);
    // Without a url for the package nothing opens, and the caller is not told.
    if (url) Engine::Application::OpenURL(*url);
}

// --- the picture ---

Sharing_Android::SharingImageAsset::SharingImageAsset(SharingBytes imageData, std::string album)
    : _album(std::move(album)), _imageData(std::move(imageData)) {}

void Sharing_Android::SharingImageAsset::Share(ShareDialogOptions, SharingResultDelegate callback) {
    // Caption and text are read here, so they must be set before the call; unlike ShowDialogImpl,
    // the caption is passed on.
    ShareDialogJava::ShareTextAndImageData(_caption, _text, _imageData,
                                           std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

void Sharing_Android::SharingImageAsset::SaveToGallery(SharingResultDelegate callback) {
    // A filled uri marks the picture as saved, so a repeated save answers inside this call and
    // adds no second copy to the gallery.
    if (_galleryUri) {
        Answer(callback, SharingResult::Ok);
        return;
    }
    // The pending save holds the asset weakly and so does not prolong its life. If the asset is
    // gone when the answer comes, only the uri is dropped; the callback is still called.
    std::weak_ptr<SharingImageAsset> self = weak_from_this();
    ShareDialogJava::SaveImageDataToGallery(
        _imageData, _album, std::nullopt,
        std::make_shared<GalleryResultDelegateProxy>(
            [self, callback = std::move(callback)](SharingResult result, const std::optional<std::string>& uri) {
                // The uri is stored before the callback runs, so a callback that reads GalleryUri
                // or saves again already sees the picture as saved. An Ok without a uri still
                // fills the optional and counts as saved; any other result leaves it unset, so the
                // save can be tried again.
                if (result == SharingResult::Ok)
                    if (std::shared_ptr<SharingImageAsset> asset = self.lock()) asset->_galleryUri = uri.value_or("");
                Answer(callback, result);
            }));
}

void Sharing_Android::SharingImageAsset::ShareToInstagram(bool openAppStore, SharingResultDelegate callback) {
    const bool taken = ShareDialogJava::ShareImageDataToInstagram(_imageData);
    // Opening the store page does not change the answer: it is still Failed, since the picture was
    // not handed over.
    if (!taken && openAppStore) OpenInstagramAppInGooglePlay();
    Answer(callback, taken ? SharingResult::Ok : SharingResult::Failed);
}

// --- the video ---

Sharing_Android::SharingVideoAsset::SharingVideoAsset(std::string path, std::string album)
    : _album(std::move(album)), _path(std::move(path)) {}

void Sharing_Android::SharingVideoAsset::Share(ShareDialogOptions, SharingResultDelegate callback) {
    // The fixed video type is used instead of GetDataType, so the path's extension plays no part
    // and no warning is logged for an unknown one.
    ShareDialogJava::ShareTextAndFileAtPath(_caption, _text, _path, VIDEO_MIME_TYPE,
                                            std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

void Sharing_Android::SharingVideoAsset::SaveToGallery(SharingResultDelegate callback) {
    if (_galleryUri) {
        Answer(callback, SharingResult::Ok);
        return;
    }
    // Works as in the picture's save: a weak hold on the asset, the uri stored first, then the
    // answer.
    std::weak_ptr<SharingVideoAsset> self = weak_from_this();
    ShareDialogJava::SaveVideoFileToGallery(
        _path, _album,
        std::make_shared<GalleryResultDelegateProxy>(
            [self, callback = std::move(callback)](SharingResult result, const std::optional<std::string>& uri) {
                if (result == SharingResult::Ok)
                    if (std::shared_ptr<SharingVideoAsset> asset = self.lock()) asset->_galleryUri = uri.value_or("");
                Answer(callback, result);
            }));
}

void Sharing_Android::SharingVideoAsset::ShareToInstagram(bool openAppStore, SharingResultDelegate callback) {
    // The result says only whether the Java side took the file; what the user does with it
    // afterwards is not reported here.
    const bool taken = ShareDialogJava::ShareVideoFileToInstagram(_path);
    if (!taken && openAppStore) OpenInstagramAppInGooglePlay();
    Answer(callback, taken ? SharingResult::Ok : SharingResult::Failed);
}

} // namespace Cairn
