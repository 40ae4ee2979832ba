// A static ads facade that shows nothing: every show reports success at once, and the banner
// calls only write a log line. Layouts and tools that need an ads facade without a network
// use it.
#pragma once

#include <functional>
#include <string>

namespace Korrimond {

// Static, no state; main thread only.
class AdsHelper {
public:
    using Callback = std::function<void(bool)>;

    AdsHelper() = delete;

    static bool HasInterstitial() { return true; }
    static bool HasRewardedVideo() { return true; }
    static bool BannerShown() { return false; }

    // Each calls `callback` (when there is one) with true at once; the key is not used.
    static void ShowInterstitial(const std::string& analyticsKey, const Callback& callback);
    static void ShowRewaredVideo(const std::string& analyticsKey, const Callback& callback);
    static void ShowRewaredVideoOrMessage(const std::string& analyticsKey, const Callback& callback);

    // Makes sure the player file is loaded, then logs "AdsHelper: Show banner".
    static void ShowBanner();
    // Logs "AdsHelper: Hide banner".
    static void HideBanner();
};

} // namespace Korrimond
