// The game's app profile: the store the app is sold in and how to link to its pages.
// The game always runs with a Google Play profile made in code; the typed reads hand out
// that profile as the subclass a caller needs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/profiles/AppUrlType.h"
#include "framework/profiles/CairnAppProfile.h"

class AndroidAppProfile;
class GooglePlayAppProfile;
class IosAppProfile;

// Abstract base of the game's per-store profiles.
class AppProfile : public Cairn::Application::AppProfile {
public:
    // A new Google Play profile on every call, with only its bundle id set (the build's
    // package id); names and version stay empty. The caller owns it.
    static std::unique_ptr<AppProfile> Instance();

    // Instance() as the given subclass. Throws std::bad_cast when the profile in use is not
    // of that kind (so Ios() always throws while the game runs on Google Play).
    static std::unique_ptr<AndroidAppProfile> Android();
    static std::unique_ptr<GooglePlayAppProfile> GooglePlay();
    static std::unique_ptr<IosAppProfile> Ios();

    // Links to the app's store page and review page. `storeIdentifier` empty means the
    // profile's own identifier. None here; the store profiles override them.
    virtual std::optional<std::string> GetApplicationPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                             const std::string& storeIdentifier = {}) const;
    virtual std::optional<std::string> GetApplicationReviewPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                                   const std::string& storeIdentifier = {}) const;

protected:
    AppProfile() = default;
};
