/*
 * Turns the static calls into calls on one lazily made instance, settling empty dialog requests
 * and texture encoding before they reach it. Textures arrive there as PNG bytes, file paths as
 * given. Encoding itself does not touch the instance.
 */
#include "framework/sharing/Sharing.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/ServiceState.h"
#include "framework/host/CairnFoundation.h"
#include "framework/sharing/Sharing_Android.h"

namespace Cairn {

namespace {

struct SharingState {
    std::unique_ptr<Sharing> instance;
};

} // namespace

Sharing& Sharing::Instance() {
    SharingState& state = Engine::ServiceState<SharingState>();
    if (!state.instance) {
        // Checked only while there is no instance; a throw leaves the slot empty, so the next call
        // checks again.
        CairnFoundation::AssertStarted();
        state.instance = std::make_unique<Sharing_Android>();
    }
    return *state.instance;
}

// Even this query makes the instance on first use, so it can throw while the foundation has not
// started.
bool Sharing::Supported() { return Instance().SupportedImpl(); }

void Sharing::ShowDialog(const std::string& text, const Engine::Texture2D* texture, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    SharingBytes bytes = TextureToPng(texture);
    // Tested after encoding, since only the bytes tell whether there is a picture to send.
    if (text.empty() && bytes.empty()) return;
    Instance().ShowDialogImpl(text, bytes, options, std::move(callback));
}

void Sharing::ShowDialog(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    if (text.empty() && filePath.empty()) return;
    Instance().ShowDialogImpl(text, filePath, options, std::move(callback));
}

bool Sharing::HasPermissionToGallery() {
    Engine::Debug::Log("HasPermissionToGallery()");
    return Instance().HasPermissionToGalleryImpl();
}

void Sharing::RequestPermissionToGallery(GalleryPermissionDelegate callback) {
    Instance().RequestPermissionToGalleryImpl(std::move(callback));
}

SharingAssetPtr Sharing::CreateSharingImage(const Engine::Texture2D* texture, const std::string& album) {
    return Instance().CreateSharingImageImpl(TextureToPng(texture), album);
}

SharingAssetPtr Sharing::CreateSharingVideo(const std::string& path, const std::string& album) {
    return Instance().CreateSharingVideoImpl(path, album);
}

SharingBytes Sharing::TextureToPng(const Engine::Texture2D* texture) {
    if (!texture) return {};
    // A failed encoding becomes the same empty result as a null texture, so callers need just one
    // test for both.
    try {
        return texture->EncodeToPNG();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
        return {};
    }
}

} // namespace Cairn
