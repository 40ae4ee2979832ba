// The velmora command line: --headless, --frames N, --autoplay, --screenshot PATH,
// --data-dir DIR, --video-answer STATUS, --photo PATH, --java-log, --eea yes|no,
// --popup-answer ROLE, --pictures-dir DIR, --until-playable, --play-games-test-player,
// --debug-overlay, --dev-menu, --test-screen NAME, --help.
#pragma once

#include <string>

#include "engine/ui/SystemPopup.h"

namespace Velmora {

// What the command line asked for.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    int frames = 0;
    std::string screenshot;
    std::string dataDir;
    // The answer every rewarded video gets (a ShowVideoStatus name or number); empty: Success.
    std::string videoAnswer;
    // A picture to open the photo import page on, instead of the first match.
    std::string photo;
    // Every call into the Java side written to the log.
    bool javaLog = false;
    // Whether the desktop's EEA class answers "in the EEA" (--eea yes, the default) or not.
    bool eea = true;
    // The button every native popup gets in a headless run.
    Engine::PopupButton popupAnswer = Engine::PopupButton::Positive;
    // Where pictures saved to the gallery go; empty: see PicturesDirFor.
    std::string picturesDir;
    // A headless run ends at the first frame the first match takes a player's drag, and
    // reports that frame and its game time.
    bool untilPlayable = false;
    // Play Games signs in the desktop's test player (development builds only).
    bool playGamesTestPlayer = false;
    // Development builds: the debug overlay shown from the start, the developer menu open,
    // an SDK test screen opened (appsflyer, facebook, ironsource or tapdaq).
    bool debugOverlay = false;
    bool devMenu = false;
    std::string testScreen;
};

// The folder gallery saves go to: --pictures-dir when given; for --headless and --autoplay
// runs "Pictures" under `dataFolder` (the run's data folder), so that such runs never write
// into the user's pictures; else empty (the user's pictures folder).
std::string PicturesDirFor(const CommandLine& options, const std::string& dataFolder);

// Fills `out`; on a bad argument returns false with a one-line reason in `error`.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* Usage();

} // namespace Velmora
