// The start-up delegate the composition root puts on the core object until the game's own
// app delegate exists: it does the part of the launch that the game built so far can do,
// and opens the first match.
#pragma once

#include <functional>
#include <string>

#include "framework/host/AppDelegateBase.h"

namespace Velmora {

// On launch: sets 60 frames per second, switches the native plugin set's debug logging to the
// build's development flag, switches the engine's analytics off until the consent flow answers,
// builds and runs the framework host, which starts the foundation and raises its launch and
// first resume, and starts the privacy-consent flow (QKPrivacyManager), which gates everything
// else. On consent (the flow has handed its answer to every wrapper): attribution, the
// advertising layer, the vibration, analytics and the application-state relay start, and 1.0 s later
// StartApplication opens the game: the catalogue (with its saved states and play order), the
// GUID map, the player file, the default button and dialog sounds, an artwork left on the
// result screen completed, the session counted, the top bar "Universal", the session-start
// event, and the first match in "Gameplay" (the tutorial match while the tutorial is not
// complete, else the first artwork of the stored play order). Without a consent answer (the
// data-removal popup) the game does not open.
//
// Start-up steps still to come, in this order, once their subsystems exist:
//   - multi-touch on; the foundation's Launch and Resume handlers; cancelling the local
//     notifications in the personal-data deletion handler (which mutes the music and the
//     effects, deletes every storage file and locks touch input);
//   - on the foundation's Launch: clearing all stored data when the core asks for it, before
//     the privacy-consent flow;
//   - after the host: the application-version check;
//   - on consent, on the first session: the attribution identifier event 3.0 s later;
//   - in StartApplication: music and sound switches, the stored language (or "en"), the
//     polygon shadow switch, the offline
//     reward before the first match, and the loading picture removed.
class StartupDelegate : public AppDelegateBase {
public:
    // Seconds from the consent answer to StartApplication.
    static constexpr float START_APPLICATION_DELAY = 1.0f;

    StartupDelegate() = default;

    void OnLaunch() override;
    // Opens the game (see above). Runs once; later calls do nothing.
    void StartApplication();

    // Starts the advertising layer (AdvertisingManager::Initialize), on the consent flow's
    // answer once it has reached the SDK wrappers: the ad network's wrapper quits the
    // application without one. Until then rewarded videos answer InitializeFailed and
    // interstitials finish at once.
    static void StartAdvertising();

    // A picture the game opens the photo import page on in place of the first match (the
    // desktop's --photo); empty for none. Kept for the current runtime.
    static void SetPhotoOnStart(std::string path);
    static const std::string& PhotoOnStart();

protected:
    void OnDestroy() override;

private:
    // The consent server reported the player's data deleted: sound off, every storage file
    // unloaded and deleted, touch input locked (the data-removal popup stays up).
    void OnPersonalDataDeleting();
    // The consent flow's answer: starts the services, then StartApplication after the delay.
    void OnConsent();
    // Runs a call on the native plugin set; a bridge error (the desktop without that Java
    // class) is logged as a warning once and the start-up goes on.
    void CallPluginSet(const std::function<void()>& call);

    bool _started = false;
    bool _pluginSetErrorLogged = false;
};

} // namespace Velmora
