// The match's buttons on the development overlay: while the overlay is shown, each match
// screen draws "Complete", "Add 20 gems", "Add Artwork" and "SpawnGems" in its GUI pass.
#pragma once

class Gameplay;

// Attaches the buttons to every match screen from outside the match.
class GameplayDebugButtons {
public:
    // Registers the match screen's overlay hooks (Gameplay::SetDebugOverlayHooks): a screen
    // follows CustomGUI::OnDebugGUI from its wake to its destruction. Called at start-up.
    static void Register();

    // One GUI pass of the buttons for `screen`.
    static void Draw(Gameplay& screen);
};
