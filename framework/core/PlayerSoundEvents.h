// The player's music and sound-effect switches as events: the player's data raises them each
// time a switch is set, and the sound manager follows them, so the stored switches never call
// into the sound code.
#pragma once

#include <optional>

#include "engine/core/Event.h"

// The two switch events of the current run, each raised with the switch's new value.
class PlayerSoundEvents {
public:
    PlayerSoundEvents() = delete;

    // Raised with true when the music is switched on, false when it is switched off.
    static Engine::Event<bool>& MusicEnabledChanged();
    // The same for the sound effects.
    static Engine::Event<bool>& SfxEnabledChanged();

    // The player's two switches as they stand, recorded by the player's data whenever it
    // loads, resets or sets one, so a sound manager that wakes later follows them too.
    struct Switches {
        bool music = true;
        bool sfx = true;
    };
    static void RecordSwitches(bool music, bool sfx);
    // None until the player's data has recorded them in this run.
    static std::optional<Switches> CurrentSwitches();
};
