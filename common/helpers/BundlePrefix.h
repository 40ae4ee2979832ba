// BundlePrefix: the app identifier (package name) and the prefixes built from it for
// leaderboard and achievement ids; each computed on first read and kept for the runtime.
#pragma once

#include <string>

// Static, cached app-identifier texts.
class BundlePrefix {
public:
    static constexpr const char* DOT_SUFFIX = ".";
    static constexpr const char* LEADERBOARD_SUFFIX = "gc.lb.";
    static constexpr const char* ACHIEVEMENT_SUFFIX = "gc.ach.";

    static std::string BundleID() { return CachedBundleID(); }
    static std::string BundleCompanyID() { return CachedBundleCompanyID(); }
    static std::string BundleAppID() { return CachedBundleAppID(); }
    static std::string PrefixBundleID() { return CachedPrefixBundleID(); }
    static std::string PrefixLeaderboardID() { return CachedPrefixLeaderboardID(); }
    static std::string PrefixAchievementID() { return CachedPrefixAchievementID(); }

    // The app identifier; "" when the platform gives none.
    static const std::string& CachedBundleID();
    // The identifier up to its second '.' (CompanyIdOf).
    static const std::string& CachedBundleCompanyID();
    // The text after the second '.' (AppIdOf).
    static const std::string& CachedBundleAppID();
    // The identifier followed by ".".
    static const std::string& CachedPrefixBundleID();
    // CachedPrefixBundleID followed by "gc.lb.".
    static const std::string& CachedPrefixLeaderboardID();
    // CachedPrefixBundleID followed by "gc.ach.".
    static const std::string& CachedPrefixAchievementID();

    // "a.b" of "a.b.c" and "c" of it: "" unless the first '.' is at index 1 or later, has a
    // character after it, and a second '.' follows.
    static std::string CompanyIdOf(const std::string& identifier);
    static std::string AppIdOf(const std::string& identifier);
};
