// The registry of the ad network adapters: picks a network for each request from a priority
// list, lets only one advertisement (interstitial, rewarded video or banner) be active at a
// time, and drives the banner.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "progress/advertising/AdvertisingPlatform.h"

// Owned by the advertising manager, from its Initialize to its destruction. Main thread only.
class Advertising {
public:
    using VideoCallback = std::function<void(ShowVideoStatus)>;
    using BoolCallback = std::function<void(bool)>;

    static constexpr const char* IRONSOURCE_BANNER_LOAD_COUNT_KEY = "ironsource_banner_load_count";

    Advertising() = default;
    ~Advertising();
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    // Told of the banner's new visibility when the registry shows or hides it (may be empty).
    static BoolCallback& OnBannerShow();

    // Once: makes, starts and registers an adapter per listed type (a type listed twice, or
    // one without an adapter, is skipped) and listens to the wrapper's banner events.
    void Initialize(const std::vector<AdType>& adsTypes);
    // Stops listening and shuts every started adapter down; the adapters stay registered.
    void Shutdown();

    // Shows a rewarded video on the first listed network that has one (else on the last
    // listed one that is registered); `callback` (may be empty) gets one status. Refused
    // with NoVideoAvailable at once when not initialised, when nothing listed is registered
    // or while any advertisement is active.
    void ShowVideo(const std::vector<AdType>& adPriorityList, VideoCallback callback);
    // The same for an interstitial; `callback` gets true once one was shown and closed,
    // false for every refusal or failure.
    void ShowInterstitial(const std::vector<AdType>& adPriorityList, BoolCallback callback);
    // Shows the banner unless an advertisement is active or the internet is unreachable;
    // counts it when one is loaded. `onFinishCallback` is told of each later load result.
    void ShowBanner(BoolCallback onFinishCallback);
    // Hides an active banner.
    void HideBanner();
    // Answers every pending show as not watched (see AdvertisingPlatform::AbandonPendingShows).
    void AbandonPendingShows();

    bool IsInitialized() const { return isInitialized; }
    bool IsVideoActive() const { return isVideoActive; }
    bool IsInterstitialShowing() const { return isInterstitialShowing; }
    bool IsBannerActive() const { return isBannerActive; }
    bool IsAdsActive() const { return isVideoActive || isInterstitialShowing || isBannerActive; }
    bool IsCanShowCrossPromo() const { return !isInterstitialShowing && !isVideoActive; }
    // The registered adapter of `type`, or null.
    AdvertisingPlatform* Platform(AdType type) const;

    // Banner shows that found a banner loaded; the setter also sends "ironsource_banner_show"
    // to AppsFlyer and then to the engine's analytics and Firebase.
    int IronsourceBannerLoadCount() const;
    void SetIronsourceBannerLoadCount(int value);
    // Sends "banner_load".
    void OnBannerLoad(bool result);

private:
    void QKIronSourceManager_OnIronSourceBannerDidLoad(bool result);
    void QKIronSourceManager_OnIronSourceDidClickBanner();
    void SubscribeBanner(bool on);
    // The adapter for a show: the first listed registered one for which `available` holds,
    // else the last listed type's adapter when registered.
    AdvertisingPlatform* Choose(const std::vector<AdType>& list, bool (AdvertisingPlatform::*available)());

    bool isInitialized = false;
    bool isVideoActive = false;
    bool isInterstitialShowing = false;
    bool isBannerActive = false;
    bool _bannerSubscribed = false;
    std::map<AdType, std::unique_ptr<AdvertisingPlatform>> advertisingPlatforms;
    BoolCallback onShowBannerFinishCallback;
    // Cleared when the registry goes, so an answer arriving after it touches nothing.
    std::shared_ptr<Advertising*> _self = std::make_shared<Advertising*>(this);
};
