// The profile of an iOS build: App Store identity and links. Kept for completeness; the
// game does not run with it.
#pragma once

#include <optional>
#include <string>

#include "framework/profiles/AppProfile.h"

// A profile of an iOS build sold through the App Store.
class IosAppProfile final : public AppProfile {
public:
    // Build settings: the App Store's app page and review page, the Apple id in place of {0}.
    static constexpr const char* STORE_PAGE_FORMAT = "https://apps.apple.com/app/id{0}?mt=8";
    static constexpr const char* STORE_REVIEW_PAGE_FORMAT = "https://apps.apple.com/app/id{0}?action=write-review";

    IosAppProfile() = default;

    // The id is `storeIdentifier`, or ProductAppleId when that is empty; `urlType` is not used.
    std::optional<std::string> GetApplicationPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                     const std::string& storeIdentifier = {}) const override;
    std::optional<std::string> GetApplicationReviewPageUrl(AppUrlType urlType = AppUrlType::PlatformDefault,
                                                           const std::string& storeIdentifier = {}) const override;

    void Describe(Engine::FieldVisitor& visitor) override;

    std::string ProductDisplayName;
    std::string ProductAppleId;
    int BuildNumber = 0;
    bool ReceiveMemoryWarnings = true;
};
