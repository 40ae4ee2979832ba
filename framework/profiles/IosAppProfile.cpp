/*
 * Builds App Store page and review links from the Apple id and extends the persisted fields with
 * the iOS settings.
 */
#include "framework/profiles/IosAppProfile.h"

#include "engine/core/Format.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(IosAppProfile, "IosAppProfile")

void IosAppProfile::Describe(Engine::FieldVisitor& visitor) {
    // Visits the shared identity and product fields first; without this call they would be left
    // out.
    AppProfile::Describe(visitor);
    visitor("ProductDisplayName", ProductDisplayName);
    visitor("ProductAppleId", ProductAppleId);
    visitor("BuildNumber", BuildNumber);
    visitor("ReceiveMemoryWarnings", ReceiveMemoryWarnings);
}

std::optional<std::string> IosAppProfile::GetApplicationPageUrl(AppUrlType, const std::string& storeIdentifier) const {
    // The format already has the letters "id" before the placeholder, so the identifier is given
    // without them: 12345 ends up as id12345.
    return Engine::Format(STORE_PAGE_FORMAT, storeIdentifier.empty() ? ProductAppleId : storeIdentifier);
}

std::optional<std::string> IosAppProfile::GetApplicationReviewPageUrl(AppUrlType,
                                                                      const std::string& storeIdentifier) const {
    return Engine::Format(STORE_REVIEW_PAGE_FORMAT, storeIdentifier.empty() ? ProductAppleId : storeIdentifier);
}
