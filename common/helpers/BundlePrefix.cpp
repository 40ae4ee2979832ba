#include "common/helpers/BundlePrefix.h"

#include <optional>

#include "engine/app/Application.h"
#include "engine/runtime/ServiceState.h"

namespace {

// The texts of the current runtime, each computed on first read.
struct BundleTexts {
    std::optional<std::string> cachedBundleID;
    std::optional<std::string> cachedBundleCompanyID;
    std::optional<std::string> cachedBundleAppID;
    std::optional<std::string> cachedPrefixBundleID;
    std::optional<std::string> cachedPrefixLeaderboardID;
    std::optional<std::string> cachedPrefixAchievementID;
};

BundleTexts& Texts() { return Engine::ServiceState<BundleTexts>(); }

// The index of the second '.', or npos when the identifier does not have the company shape.
std::size_t SecondDot(const std::string& identifier) {
    const std::size_t first = identifier.find('.');
    if (first == std::string::npos || first < 1 || first + 1 >= identifier.size()) return std::string::npos;
    return identifier.find('.', first + 1);
}

} // namespace

std::string BundlePrefix::CompanyIdOf(const std::string& identifier) {
    const std::size_t second = SecondDot(identifier);
    return second == std::string::npos ? std::string() : identifier.substr(0, second);
}

std::string BundlePrefix::AppIdOf(const std::string& identifier) {
    const std::size_t second = SecondDot(identifier);
    return second == std::string::npos ? std::string() : identifier.substr(second + 1);
}

const std::string& BundlePrefix::CachedBundleID() {
    std::optional<std::string>& text = Texts().cachedBundleID;
    if (!text) text = Engine::Application::Identifier();
    return *text;
}

const std::string& BundlePrefix::CachedBundleCompanyID() {
    std::optional<std::string>& text = Texts().cachedBundleCompanyID;
    if (!text) text = CompanyIdOf(CachedBundleID());
    return *text;
}

const std::string& BundlePrefix::CachedBundleAppID() {
    std::optional<std::string>& text = Texts().cachedBundleAppID;
    if (!text) text = AppIdOf(CachedBundleID());
    return *text;
}

const std::string& BundlePrefix::CachedPrefixBundleID() {
    std::optional<std::string>& text = Texts().cachedPrefixBundleID;
    if (!text) text = CachedBundleID() + DOT_SUFFIX;
    return *text;
}

const std::string& BundlePrefix::CachedPrefixLeaderboardID() {
    std::optional<std::string>& text = Texts().cachedPrefixLeaderboardID;
    if (!text) text = CachedPrefixBundleID() + LEADERBOARD_SUFFIX;
    return *text;
}

const std::string& BundlePrefix::CachedPrefixAchievementID() {
    std::optional<std::string>& text = Texts().cachedPrefixAchievementID;
    if (!text) text = CachedPrefixBundleID() + ACHIEVEMENT_SUFFIX;
    return *text;
}
