// The development tools' start-up registration: what the composition root hands the runtime
// for devtools/ before the first frame, called last in the game layer.
#pragma once

#include <string>

// Registers what devtools/ owns with the runtime: the match's debug overlay buttons, attached
// to each match from here (GameplayDebugButtons).
void RegisterDevtools();

// What the command line asks of the development tools at start.
struct DevtoolsStart {
    // The overlay is shown from the first frame.
    bool showOverlay = false;
    // The developer menu is open from the first frame (and the overlay shown).
    bool openMenu = false;
    // A test screen to open (SdkTestScreen::Names), empty for none.
    std::string testScreen;
};

// In a development build, after the core object is made: the overlay, the debug panel and the
// developer menu with the game's controls, then what `start` asks. Release builds: nothing.
// False when `start` names an unknown test screen.
bool StartDevtools(const DevtoolsStart& start);
