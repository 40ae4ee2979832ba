/*
 * Answers each request on the spot without doing any work, so callers can run the same code as on
 * a platform with real sharing. Each callback runs before the call that took it returns, so
 * callers must be ready for the answer while still inside their own call.
 */
#include "framework/sharing/Sharing_Dummy.h"

#include <memory>
#include <utility>

namespace Cairn {

namespace {

// An empty callback is skipped, as calling it would throw.
void NotSupported(const SharingResultDelegate& callback) {
    if (callback) callback(SharingResult::NotSupported);
}

} // namespace

void Sharing_Dummy::SharingAsset::Share(ShareDialogOptions, SharingResultDelegate callback) { NotSupported(callback); }

void Sharing_Dummy::SharingAsset::SaveToGallery(SharingResultDelegate callback) { NotSupported(callback); }

void Sharing_Dummy::SharingAsset::ShareToInstagram(bool, SharingResultDelegate callback) { NotSupported(callback); }

void Sharing_Dummy::ShowDialogImpl(const std::string&, const SharingBytes&, ShareDialogOptions,
                                   SharingResultDelegate callback) {
    NotSupported(callback);
}

void Sharing_Dummy::ShowDialogImpl(const std::string&, const std::string&, ShareDialogOptions,
                                   SharingResultDelegate callback) {
    NotSupported(callback);
}

void Sharing_Dummy::RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) {
    // Agrees with HasPermissionToGalleryImpl, which returns true; the later save is what reports
    // NotSupported.
    if (callback) callback(GalleryPermissionStatus::Granted);
}

SharingAssetPtr Sharing_Dummy::CreateSharingImageImpl(SharingBytes, const std::string&) {
    // The picture's bytes and album are dropped, yet the asset is never null, so callers can set
    // its text and use it without a check.
    return std::make_shared<SharingAsset>();
}

SharingAssetPtr Sharing_Dummy::CreateSharingVideoImpl(const std::string&, const std::string&) {
    return std::make_shared<SharingAsset>();
}

} // namespace Cairn
