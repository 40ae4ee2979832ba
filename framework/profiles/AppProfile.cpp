/*
 * Creates the profile the game runs with and narrows it to a requested subclass. Each read builds
 * a new object, so changes made to one returned profile do not show in the next.
 */
#include "framework/profiles/AppProfile.h"

#include <typeinfo>

#include "engine/app/Application.h"
#include "framework/profiles/AndroidAppProfile.h"
#include "framework/profiles/GooglePlayAppProfile.h"
#include "framework/profiles/IosAppProfile.h"

namespace {

// Instance() as T, or std::bad_cast when the profile in use is of another kind.
template <class T>
std::unique_ptr<T> InstanceAs() {
    std::unique_ptr<AppProfile> profile = AppProfile::Instance();
    // Also succeeds for an intermediate base: a Google Play profile passes as an Android one, but
    // not as an iOS one.
    T* typed = dynamic_cast<T*>(profile.get());
    if (!typed) throw std::bad_cast();
    // Ownership is given up only after the cast has succeeded; on the throw above, the profile is
    // still owned and gets destroyed.
    profile.release();
    return std::unique_ptr<T>(typed);
}

} // namespace

std::unique_ptr<AppProfile> AppProfile::Instance() {
    auto profile = std::make_unique<GooglePlayAppProfile>();
    profile->BundleId = Engine::Application::Identifier();
    return profile;
}

std::unique_ptr<AndroidAppProfile> AppProfile::Android() { return InstanceAs<AndroidAppProfile>(); }
std::unique_ptr<GooglePlayAppProfile> AppProfile::GooglePlay() { return InstanceAs<GooglePlayAppProfile>(); }
std::unique_ptr<IosAppProfile> AppProfile::Ios() { return InstanceAs<IosAppProfile>(); }

std::optional<std::string> AppProfile::GetApplicationPageUrl(AppUrlType, const std::string&) const {
    return std::nullopt;
}

std::optional<std::string> AppProfile::GetApplicationReviewPageUrl(AppUrlType, const std::string&) const {
    return std::nullopt;
}
