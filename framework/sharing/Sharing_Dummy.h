// Sharing where no native layer exists: unsupported, every share and save answers
// NotSupported at once, the gallery permission is held.
#pragma once

#include <optional>
#include <string>

#include "framework/sharing/Sharing.h"

namespace Cairn {

// Stands in for native sharing and keeps the whole Sharing interface usable, so callers need no
// separate path for it. SupportedImpl is the way to learn beforehand that nothing can be shared;
// the permission answers do not show it, as they report access to the gallery.
class Sharing_Dummy : public Sharing {
public:
    // An item that can go nowhere: its operations answer NotSupported at once.
    class SharingAsset final : public ISharingAsset {
    public:
        using ISharingAsset::Share;
        using ISharingAsset::ShareToInstagram;

        // Caption and text are the only state the asset has: they read back as set, but no
        // operation uses them. The caption is unset until given, while the text starts empty.
        const std::optional<std::string>& Caption() const override { return _caption; }
        void SetCaption(std::optional<std::string> caption) override { _caption = std::move(caption); }
        const std::string& Text() const override { return _text; }
        void SetText(std::string text) override { _text = std::move(text); }

        void Share(ShareDialogOptions options, SharingResultDelegate callback) override;
        void SaveToGallery(SharingResultDelegate callback) override;
        void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) override;

    private:
        std::optional<std::string> _caption;
        std::string _text;
    };

    Sharing_Dummy() = default;

    bool SupportedImpl() const override { return false; }
    void ShowDialogImpl(const std::string& text, const SharingBytes& imageData, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    void ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    // True so that code which asks for permission first goes straight on to the save and gets its
    // NotSupported there, instead of stopping at a permission prompt.
    bool HasPermissionToGalleryImpl() override { return true; }
    void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) override;
    SharingAssetPtr CreateSharingImageImpl(SharingBytes imageData, const std::string& album) override;
    SharingAssetPtr CreateSharingVideoImpl(const std::string& path, const std::string& album) override;
};

} // namespace Cairn
