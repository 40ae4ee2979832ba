// The game's two shared fonts, loaded on first use and kept for the run.
#pragma once

#include "engine/render/Font.h"

// Static access to the shared fonts; each is loaded again if the loaded one was destroyed.
class Fonts {
public:
    static constexpr const char* PT_SANS_REGULAR = "Fonts/PT_Sans-Regular";
    static constexpr const char* PT_SANS_BOLD = "Fonts/PT_Sans-Bold";

    // "Fonts/PT_Sans-Regular" and "Fonts/PT_Sans-Bold"; null (logged) when missing.
    static Engine::Font* PtSans_reg();
    static Engine::Font* PtSans_bold();
};
