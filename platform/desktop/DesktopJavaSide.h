// The desktop's Java side: C++ handlers registered with the engine's Java bridge under the
// Java class names of the native plugin set, so that the game runs its Android paths on the
// desktop as on a phone without network SDKs. They never send anything anywhere, answer
// availability questions as a desktop truthfully would, and appear in the bridge's call log
// when it is on. Only the composition root (app/) registers them; tests register fakes.
#pragma once

#include <string>

#include "engine/ui/SystemPopup.h"
#include "platform/desktop/DesktopIronSource.h"

namespace QKDesktop {

// How the desktop's Java side answers where a player would choose.
struct DesktopJavaOptions {
    // Every bridge call written to the engine log as "Java: ..." (secrets masked).
    bool callLog = false;
    // The EEA class's answer: the device is in the EEA (--eea yes, the default) or not.
    bool inEea = true;
    // The button a native popup gets without a window (--popup-answer).
    Engine::PopupButton popupAnswer = Engine::PopupButton::Positive;
    // How the ad mediation class's rewarded video ends: --video-answer maps Success to
    // Rewarded, VideoCancelled to Cancelled and NoVideoAvailable to NotAvailable
    // (NoInternetAvailable takes the engine's network away instead).
    DesktopVideoOutcome videoOutcome = DesktopVideoOutcome::Rewarded;
    // The folder the gallery's albums are saved under (--pictures-dir); empty: the user's
    // pictures folder (XDG_PICTURES_DIR, else ~/Pictures).
    std::string picturesDir;
    // Play Games signs in a local test player holding both saved-games permissions
    // (--play-games-test-player, development builds only); else sign-in fails.
    bool playGamesTestPlayer = false;
};

// Registers every desktop class with the bridge, replacing what was registered under the
// same names. Call on the main thread after the runtime exists.
void RegisterDesktopJavaSide(const DesktopJavaOptions& options);

} // namespace QKDesktop
