/*
 * Handles what a dialog intention does regardless of its type arguments: recording a cancel,
 * picking a sound and telling a shown dialog.
 */
#include "framework/DialogIntention.h"

#include "common/EngineClassesExtensions.h"
#include "common/Help.h"
#include "framework/Dialog.h"
#include "framework/Game.h"
#include "framework/SoundManager.h"

namespace Cairn {

void DialogIntention<>::CancelDialog(bool invokeResult) {
    // Only the kind of cancel is recorded here; no dialog is closed by this call.
    Cancelation = invokeResult ? Cancel::CancelAndResult : Cancel::Silent;
}

Engine::AudioClip* DialogIntention<>::ChooseSfx(const std::optional<std::string>& path, bool opening) {
    // An absent path picks a random default, while a present but empty one means silence.
    if (!path) {
        const auto& defaults = opening ? Game::DefaultDialogOpenSfxs() : Game::DefaultDialogCloseSfxs();
        if (defaults.empty()) return nullptr;
        return defaults[static_cast<size_t>(Help::Random().Next(static_cast<int>(defaults.size())))].Get();
    }
    if (path->empty()) return nullptr;
    return SoundManager::GetClip(*path);
}

void DialogIntention<>::NotifyShown(Engine::Scene scene) {
    if (Cairn::Dialog* dialog = EngineClassesExtensions::GetRootComponent<Cairn::Dialog>(scene)) dialog->OnShown();
}

} // namespace Cairn
