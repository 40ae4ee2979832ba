// The effect names the game plays through ParticleSystemManager; each is the asset name of
// the effect's template.
#pragma once

// Effect names, grouped by where the effects show.
struct ParticleSystemKeys {
    // Effects of the puzzle itself.
    struct InGame {
        static constexpr const char* PIXEL_TRAIL_EFFECT_NAME = "FX_PixelsTrail";
        static constexpr const char* PIXEL_GLOW_EFFECT_NAME = "FX_Glow";
    };
    // Effects of the completion and the result screen.
    struct UI {
        static constexpr const char* FX_RESULTSCREEN_COMPLETE_PUZZLE_WAVE = "FX_ResultScreen_complete_puzzle_wave";
        static constexpr const char* FX_RESULTSCREEN_ANNOUNCER = "FX_ResultScreen_announcer";
        static constexpr const char* FX_RESULTSCREEN_CONFETTI = "FX_ResultScreen_confetti";
    };
};
