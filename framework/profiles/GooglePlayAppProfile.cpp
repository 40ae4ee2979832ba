/*
 * Builds store links by putting an app id into one of two formats, chosen by the link kind.
 */
#include "framework/profiles/GooglePlayAppProfile.h"

#include "engine/core/Format.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(GooglePlayAppProfile, "GooglePlayAppProfile")

std::optional<std::string> GooglePlayAppProfile::GetApplicationPageUrl(AppUrlType urlType,
                                                                       const std::string& storeIdentifier) const {
    // Binds to one of two strings that both outlive the call, so nothing is copied.
    const std::string& id = storeIdentifier.empty() ? BundleId : storeIdentifier;
    if (urlType == AppUrlType::Http) return Engine::Format(STORE_WEB_PAGE_FORMAT, id);
    // PlatformDefault and AppLink both end here; only Http gets the web page.
    return Engine::Format(STORE_APP_LINK_FORMAT, id);
}

std::optional<std::string> GooglePlayAppProfile::GetApplicationReviewPageUrl(AppUrlType urlType,
                                                                             const std::string& storeIdentifier) const {
    // Delegates, so a change to the page link changes the review link too.
    return GetApplicationPageUrl(urlType, storeIdentifier);
}
