// The app profile the game runs with: a fresh Google Play profile per read carrying the
// build's package id, its typed reads, store links and the shared-files authority.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "framework/profiles/AndroidAppProfile.h"
#include "framework/profiles/AppProfile.h"
#include "framework/profiles/GooglePlayAppProfile.h"
#include "framework/profiles/IosAppProfile.h"
#include "framework/profiles/WindowsAppProfile.h"

namespace {

// Accepts only the 36-character form with groups of 8-4-4-4-12: hyphens at indexes 8, 13, 18 and
// 23, and a hexadecimal digit of either case everywhere else. Text in braces has 38 characters and
// fails on the length alone.
bool IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Comparing the two flags catches both faults at once: a hyphen missing where one is due,
        // and one standing where a digit belongs, such as at index 9.
        if (hyphen != (text[i] == '-')) return false;
        // The cast matters because isxdigit is undefined for a negative char value other than EOF.
        if (!hyphen && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

TEST(AppProfile, Instance_EachReadIsANewProfileWithTheBuildBundleIdAndItsOwnIdentifier) {
    auto first = AppProfile::Instance();
    auto second = AppProfile::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both pointers are still held, so different addresses mean two live objects and not one
    // reused allocation.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->BundleId, Engine::Application::Identifier());
    EXPECT_EQ(second->BundleId, first->BundleId);
    EXPECT_TRUE(first->ProductName.empty());
    EXPECT_TRUE(first->ProductVersion.empty());
    EXPECT_NE(first->Identifier(), second->Identifier());
}

TEST(AppProfile, Identifier_IsAGuidMadeOnceAndKept) {
    auto profile = AppProfile::Instance();
    // Kept as a copy, so the later read is compared with the text of the first one.
    const std::string id = profile->Identifier();
    EXPECT_TRUE(IsGuidText(id)) << id;
    EXPECT_EQ(profile->Identifier(), id);
    // With no name set, the identifier stands in; after SetName below, the name takes over.
    EXPECT_EQ(profile->GetNameOrIdentifier(), id);

    profile->SetName("Store build");
    EXPECT_EQ(profile->GetNameOrIdentifier(), "Store build");
    EXPECT_EQ(static_cast<const Engine::Object&>(*profile).Name(), "Store build");
}

TEST(AppProfile, TypedReads_AndroidAndGooglePlaySucceedIosIsACastFailure) {
    EXPECT_NE(AppProfile::GooglePlay(), nullptr);
    EXPECT_NE(AppProfile::Android(), nullptr);
    // The failed downcast surfaces as an exception, so a caller cannot probe for the platform by
    // testing this read for null.
    EXPECT_THROW(AppProfile::Ios(), std::bad_cast);
}

TEST(AppProfile, ResetTimestamp_TakesTheCurrentUtcTicks) {
    Engine::ManualClock clock(Engine::DateTime(2024, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc));
    // Declared after the clock it is given, so it is destroyed first.
    Engine::ScopedClock scoped(clock);
    auto profile = AppProfile::Instance();
    // The timestamp starts at zero, so the value checked below can only come from ResetTimestamp.
    EXPECT_EQ(profile->Timestamp(), 0);
    profile->ResetTimestamp();
    EXPECT_EQ(profile->Timestamp(), Engine::DateTime(2024, 3, 1, 12, 0, 0, 0).Ticks());
}

TEST(AppProfile, SharedFilesProviderAuthority_IsTheBundleIdWithTheProviderSuffixAndIsLogged) {
    auto profile = AppProfile::Android();
    // Set after the profile was read: the authority is built from the field's value at the time of
    // the call.
    profile->BundleId = "com.example.app";
    Engine::LogCapture log;
    EXPECT_EQ(profile->GetSharedFilesProviderAuthorities(), "com.example.app.cairn.sharedfilesprovider");
    EXPECT_TRUE(log.Contains("com.example.app.cairn.sharedfilesprovider"));
}

struct StoreLinkCase {
    AppUrlType type;
    std::string storeIdentifier;
    std::string expected;
};

TEST(AppProfile, GooglePlayLinks_PageAndReviewPageFollowTheUrlTypeAndFallBackToTheBundleId) {
    auto profile = AppProfile::GooglePlay();
    profile->BundleId = "com.example.app";
    // An empty store identifier selects the BundleId and a filled one replaces it. PlatformDefault
    // gives the same market link as AppLink; only Http switches to the web address.
    const StoreLinkCase cases[] = {
        {AppUrlType::AppLink, "", "market://details?id=com.example.app"},
        {AppUrlType::PlatformDefault, "", "market://details?id=com.example.app"},
        {AppUrlType::PlatformDefault, "com.other", "market://details?id=com.other"},
        {AppUrlType::Http, "com.other", "https://play.google.com/store/apps/details?id=com.other"},
        {AppUrlType::Http, "", "https://play.google.com/store/apps/details?id=com.example.app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(profile->GetApplicationPageUrl(c.type, c.storeIdentifier), c.expected);
        // On Google Play the review page is the same link as the product page, so one expected
        // value serves both calls.
        EXPECT_EQ(profile->GetApplicationReviewPageUrl(c.type, c.storeIdentifier), c.expected);
    }
}

TEST(AppProfile, IosLinks_UseTheAppleIdUnlessAStoreIdentifierIsGiven) {
    IosAppProfile profile;
    profile.ProductAppleId = "123456";
    EXPECT_EQ(profile.GetApplicationPageUrl(AppUrlType::Http), "https://apps.apple.com/app/id123456?mt=8");
    // The store identifier replaces the Apple id, and AppLink still gives the https form.
    EXPECT_EQ(profile.GetApplicationPageUrl(AppUrlType::AppLink, "999"), "https://apps.apple.com/app/id999?mt=8");
    EXPECT_EQ(profile.GetApplicationReviewPageUrl(), "https://apps.apple.com/app/id123456?action=write-review");
}

TEST(AppProfile, ProfilesWithoutStoreLinks_AnswerNone) {
    WindowsStandaloneAppProfile profile;
    // Even an explicit store identifier leaves the optional empty.
    EXPECT_FALSE(profile.GetApplicationPageUrl(AppUrlType::Http, "x").has_value());
    EXPECT_FALSE(profile.GetApplicationReviewPageUrl().has_value());
}

} // namespace
