/*
 * Derives the identifiers built from the application's identifier: company part, app part, and the
 * prefixes for leaderboards and achievements. The two splitting methods are pure functions of
 * their argument, while the cached getters build on one another, so asking for the longest prefix
 * first fills the shorter ones it needs. Each value is computed on first use and then kept, so a
 * later change of the identifier is not seen.
 */
#include "common/BundlePrefix.h"

#include "engine/app/Application.h"

namespace {

// The index of the second '.', or npos when the identifier does not have the company shape.
std::size_t SecondDot(const std::string& identifier) {
    const std::size_t first = identifier.find('.');
    // A leading dot or nothing after the first dot is rejected: ".app" and "com." both give npos.
    if (first == std::string::npos || first < 1 || first + 1 >= identifier.size()) return std::string::npos;
    return identifier.find('.', first + 1);
}

} // namespace

std::string BundlePrefix::CompanyIdOf(const std::string& identifier) {
    // For "com.studio.game" the second dot is at index 10, so this gives "com.studio" and AppIdOf
    // gives "game".
    const std::size_t second = SecondDot(identifier);
    return second == std::string::npos ? std::string() : identifier.substr(0, second);
}

std::string BundlePrefix::AppIdOf(const std::string& identifier) {
    const std::size_t second = SecondDot(identifier);
    return second == std::string::npos ? std::string() : identifier.substr(second + 1);
}

const std::string& BundlePrefix::CachedBundleID() {
    if (!cachedBundleID) cachedBundleID = Engine::Application::Identifier();
    return *cachedBundleID;
}

const std::string& BundlePrefix::CachedBundleCompanyID() {
    if (!cachedBundleCompanyID) cachedBundleCompanyID = CompanyIdOf(CachedBundleID());
    return *cachedBundleCompanyID;
}

const std::string& BundlePrefix::CachedBundleAppID() {
    if (!cachedBundleAppID) cachedBundleAppID = AppIdOf(CachedBundleID());
    return *cachedBundleAppID;
}

const std::string& BundlePrefix::CachedPrefixBundleID() {
    if (!cachedPrefixBundleID) cachedPrefixBundleID = CachedBundleID() + DOT_SUFFIX;
    return *cachedPrefixBundleID;
}

const std::string& BundlePrefix::CachedPrefixLeaderboardID() {
    if (!cachedPrefixLeaderboardID) cachedPrefixLeaderboardID = CachedPrefixBundleID() + LEADERBOARD_SUFFIX;
    return *cachedPrefixLeaderboardID;
}

const std::string& BundlePrefix::CachedPrefixAchievementID() {
    if (!cachedPrefixAchievementID) cachedPrefixAchievementID = CachedPrefixBundleID() + ACHIEVEMENT_SUFFIX;
    return *cachedPrefixAchievementID;
}
