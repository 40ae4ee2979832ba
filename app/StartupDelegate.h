// The start-up delegate the composition root puts on the core object until the game's own
// app delegate exists: it does the part of the launch that the framework built so far can do.
#pragma once

#include "framework/AppDelegateBase.h"

namespace Velmora {

// On launch: sets 60 frames per second, then builds and runs the framework host, which starts
// the foundation and raises its launch and first resume.
//
// Start-up steps still to come, in this order, once their subsystems exist:
//   - multi-touch on; the foundation's Launch and Resume handlers; the native plugin set's
//     debug switch; the personal-data deletion handler;
//   - on the foundation's Launch: clearing all stored data when the core asks for it, then
//     the privacy-consent flow;
//   - after the host: the application-version check;
//   - on consent: attribution, advertising, vibration, analytics and the application-state
//     relay, then 1.0 s later the game itself: catalogue, player file, sound, language,
//     default sounds, the session count, the top bar "Universal", the offline reward and the
//     first match in "Gameplay", with the loading picture removed.
class StartupDelegate : public AppDelegateBase {
public:
    StartupDelegate() = default;

    void OnLaunch() override;
};

} // namespace Velmora
