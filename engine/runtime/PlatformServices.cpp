/*
 * Opens the stored preferences first, then ties them to the runtime's events: pausing saves them,
 * resuming does nothing and quitting closes them.
 */
#include "engine/runtime/PlatformServices.h"

#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

void StartPlatformServices(Runtime& runtime) {
    PlayerPrefs::Open(Application::PersistentDataPath());
    runtime.ApplicationPaused().Add(Delegate<void(bool)>::Keyed(&runtime, [](bool paused) {
        if (paused) PlayerPrefs::Save();
    }));
    runtime.ApplicationQuitting().Add(Delegate<void()>::Keyed(&runtime, [] { PlayerPrefs::Close(); }));
}

} // namespace Engine
