// The profiles of the Windows builds (standalone and Steam): start-up screen settings and,
// for Steam, the app id. Kept for completeness; the game does not run with them.
#pragma once

#include <cstdint>

#include "framework/profiles/AppProfile.h"

// Abstract base of the Windows profiles: how the window opens.
class WindowsAppProfile : public AppProfile {
public:
    void Describe(Engine::FieldVisitor& visitor) override;

    bool DefaultIsFullScreen = true;
    bool DefaultIsNativeResolution = true;
    int DefaultScreenHeight = 1080;
    int DefaultScreenWidth = 1920;
    bool ForceToApplyResolution = false;

protected:
    WindowsAppProfile() = default;
};

// A Windows build sold outside any store.
class WindowsStandaloneAppProfile final : public WindowsAppProfile {
public:
    WindowsStandaloneAppProfile() = default;
};

// A Windows build sold through Steam.
class WindowsSteamAppProfile final : public WindowsAppProfile {
public:
    WindowsSteamAppProfile() = default;

    void Describe(Engine::FieldVisitor& visitor) override;

    std::uint32_t AppId = 0;
};
