// The profile of the Google Play build, the one the game runs with: its links point to
// the app's Google Play page.
#pragma once

#include <optional>
#include <string>

#include "framework/profiles/AndroidAppProfile.h"

// An Android profile sold through Google Play.
class GooglePlayAppProfile final : public AndroidAppProfile {
public:
    // Build setting: the store's web page for an app, the app id in place of {0}.
    static constexpr const char* STORE_WEB_PAGE_FORMAT = "https://play.google.com/store/apps/details?id={0}";
    // The link the store app opens.
    static constexpr const char* STORE_APP_LINK_FORMAT = "market://details?id={0}";

    GooglePlayAppProfile() = default;

    // Page and review page are the same link: the web page for Http, the store app link
    // otherwise; the id is `storeIdentifier`, or the bundle id when that is empty.
    std::optional<std::string> GetApplicationPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                     const std::string& storeIdentifier = {}) const override;
    std::optional<std::string> GetApplicationReviewPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                           const std::string& storeIdentifier = {}) const override;
};
