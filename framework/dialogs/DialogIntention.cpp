/*
 * Marks a request as cancelled and supplies the sound and notification helpers its transitions
 * use. Cancelling stops nothing by itself: the dialog manager reads the mark when it takes the
 * request up or ends the dialog.
 */
#include "framework/dialogs/DialogIntention.h"

#include "common/extensions/EngineClassesExtensions.h"
#include "common/helpers/Help.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/dialogs/Dialog.h"

namespace Cairn {

void DialogIntention<>::CancelDialog(bool invokeResult) {
    Cancelation = invokeResult ? Cancel::CancelAndResult : Cancel::Silent;
}

Engine::AudioClip* DialogIntention<>::ChooseSfx(const std::optional<std::string>& path, bool opening) {
    // No path and an empty path differ: nullopt draws a random default clip, "" means silence.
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
