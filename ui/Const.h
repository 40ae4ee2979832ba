// A few constants shared across the game: the wireframe's start line width and the
// addresses of the terms-of-use and privacy-policy pages.
#pragma once

// Game-wide constants.
struct Const {
    Const() = delete;

    static constexpr float WireframeLineWidth = 1.0f;
    static constexpr const char* TermsOfUseUrl = "https://velmora.app/terms";
    static constexpr const char* PrivacyPolicyUrl = "https://velmora.app/privacy";
};
