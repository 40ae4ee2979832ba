/*
 * Routes ad requests to the network adapters and keeps the three activity flags that make shows
 * exclusive. Videos and interstitials are refused until Initialize has run; each then picks an
 * adapter through Choose, raises its flag and hands over a wrapped callback that lowers the flag
 * before answering the caller. The banner bypasses the adapters and goes straight to
 * QKIronSourceManager, whose load and click events come back through the delegates added in
 * SubscribeBanner.
 */
#include "progress/advertising/Advertising.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "progress/StatisticsManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

struct BannerShowListener {
    Advertising::BoolCallback callback;
};

void SendSimple(const std::string& name, AnalyticsType flags) {
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SendSimpleEvent(name, flags);
}

} // namespace

// Wrapped show callbacks hold their own share of the cell behind _self, so one that runs later
// finds null, skips the flag and still answers its caller.
Advertising::~Advertising() {
    *_self = nullptr;
    if (_bannerSubscribed) SubscribeBanner(false);
}

// The listener is kept in service state rather than in a registry, so it can be assigned through
// this reference without an Advertising object.
Advertising::BoolCallback& Advertising::OnBannerShow() { return Engine::ServiceState<BannerShowListener>().callback; }

// ---- start and stop -----------------------------------------------------------------------

void Advertising::Initialize(const std::vector<AdType>& adsTypes) {
    if (isInitialized) return;
    isInitialized = true;
    // Shutdown leaves the adapters registered, so a start after it destroys the old ones here
    // before making new ones.
    advertisingPlatforms.clear();
    for (AdType type : adsTypes) {
        if (advertisingPlatforms.count(type)) continue;
        std::unique_ptr<AdvertisingPlatform> platform = AdvertisingPlatform::Create(type);
        if (!platform) continue;
        // Registered before it is started, so Platform already finds the adapter while its
        // Initialize runs.
        AdvertisingPlatform& added = *advertisingPlatforms.emplace(type, std::move(platform)).first->second;
        added.Initialize();
    }
    SubscribeBanner(true);
}

void Advertising::Shutdown() {
    if (!isInitialized) return;
    isInitialized = false;
    SubscribeBanner(false);
    // Activity flags and pending callbacks are left as they are; AbandonPendingShows is the call
    // that answers the latter.
    for (auto& [type, platform] : advertisingPlatforms) platform->Shutdown();
}

AdvertisingPlatform* Advertising::Platform(AdType type) const {
    auto found = advertisingPlatforms.find(type);
    return found == advertisingPlatforms.end() ? nullptr : found->second.get();
}

// ---- shows --------------------------------------------------------------------------------

AdvertisingPlatform* Advertising::Choose(const std::vector<AdType>& list, bool (AdvertisingPlatform::*available)()) {
    // Overwritten on each round, so without an available ad the result is whatever the last listed
    // type gave, null included. Returning an adapter that has nothing loaded lets its own checks
    // run and report a more exact status, such as NoInternetAvailable.
    AdvertisingPlatform* chosen = nullptr;
    for (AdType type : list) {
        chosen = Platform(type);
        if (chosen && (chosen->*available)()) break;
    }
    return chosen;
}

void Advertising::ShowVideo(const std::vector<AdType>& adPriorityList, VideoCallback callback) {
    AdvertisingPlatform* platform =
        isInitialized && !adPriorityList.empty() ? Choose(adPriorityList, &AdvertisingPlatform::IsVideoAvailable) : nullptr;
    // An active banner refuses the video too, so HideBanner has to come first.
    if (!platform || IsAdsActive()) {
        if (callback) callback(ShowVideoStatus::NoVideoAvailable);
        return;
    }
    Engine::Debug::Log("-----Video showStart" + AdTypeName(platform->PlatformType()));
    // Raised before the call because the adapter may answer inside ShowVideo; raised afterwards,
    // the flag would stay true with no show left to lower it.
    isVideoActive = true;
    platform->ShowVideo([self = _self, callback = std::move(callback)](ShowVideoStatus status) {
        // Lowered before the caller is answered, so that its callback can already request the next
        // show.
        if (Advertising* registry = *self) registry->isVideoActive = false;
        if (callback) callback(status);
    });
}

void Advertising::ShowInterstitial(const std::vector<AdType>& adPriorityList, BoolCallback callback) {
    AdvertisingPlatform* platform = isInitialized && !adPriorityList.empty()
                                        ? Choose(adPriorityList, &AdvertisingPlatform::IsInterstitialAvailable)
                                        : nullptr;
    if (!platform || IsAdsActive()) {
        if (callback) callback(false);
        return;
    }
    // Raised before the call for the same reason as the video flag.
    isInterstitialShowing = true;
    platform->ShowInterstitial([self = _self, callback = std::move(callback)](bool shown) {
        if (Advertising* registry = *self) registry->isInterstitialShowing = false;
        if (callback) callback(shown);
    });
}

void Advertising::AbandonPendingShows() {
    // Each answer runs the wrapped callback, so the matching activity flag is lowered as well.
    for (auto& [type, platform] : advertisingPlatforms) platform->AbandonPendingShows();
}

// ---- banner -------------------------------------------------------------------------------

void Advertising::ShowBanner(BoolCallback onFinishCallback) {
    // A refused call drops onFinishCallback without answering it and keeps the one stored earlier.
    if (isInterstitialShowing || isBannerActive || isVideoActive) return;
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return;
    if (QKIronSourceManager::IsBannerAvailable()) SetIronsourceBannerLoadCount(IronsourceBannerLoadCount() + 1);
    // Set before the wrapper is called, so a load result reported within that call already counts
    // as one for an active banner.
    isBannerActive = true;
    QKIronSourceManager::ShowBanner();
    if (const BoolCallback& listener = OnBannerShow()) listener(true);
    onShowBannerFinishCallback = std::move(onFinishCallback);
}

void Advertising::HideBanner() {
    if (!isBannerActive) return;
    isBannerActive = false;
    // The flag is already down, so the listener sees IsBannerActive as false. The finish callback
    // is not cleared by hiding.
    if (const BoolCallback& listener = OnBannerShow()) listener(false);
    QKIronSourceManager::HideBanner();
}

int Advertising::IronsourceBannerLoadCount() const { return CustomPlayerPrefs::GetInt(IRONSOURCE_BANNER_LOAD_COUNT_KEY, 0); }

void Advertising::SetIronsourceBannerLoadCount(int value) {
    CustomPlayerPrefs::SetInt(IRONSOURCE_BANNER_LOAD_COUNT_KEY, value);
    SendSimple("ironsource_banner_show", AnalyticsType::AppsFlyer);
    SendSimple("ironsource_banner_show", AnalyticsType::DefaultGame);
}

void Advertising::OnBannerLoad(bool /*result*/) { SendSimple("banner_load", AnalyticsType::DefaultGame); }

void Advertising::QKIronSourceManager_OnIronSourceBannerDidLoad(bool result) {
    Engine::Debug::Log("QKIronSourceManager_OnIronSourceBannerDidLoad(bool result)");
    // Only a successful load of a banner that is still active sends the event; the finish callback
    // below is told of failures and of loads after hiding too.
    if (result && isBannerActive) {
        Engine::Debug::Log("result && isBannerActive");
        OnBannerLoad(result);
    }
    if (onShowBannerFinishCallback) {
        // A copy: the callback stays kept even if it shows the banner again.
        BoolCallback callback = onShowBannerFinishCallback;
        callback(result);
    }
}

void Advertising::QKIronSourceManager_OnIronSourceDidClickBanner() { SendSimple("banner_click", AnalyticsType::DefaultGame); }

void Advertising::SubscribeBanner(bool on) {
    // Makes repeated calls harmless: the delegates are added once, and removed only after they
    // were added.
    if (_bannerSubscribed == on) return;
    _bannerSubscribed = on;
    // Built afresh on each call, so adding and removing must name the same object and methods.
    const Engine::Delegate<void(bool)> loaded(this, &Advertising::QKIronSourceManager_OnIronSourceBannerDidLoad);
    const Engine::Delegate<void()> clicked(this, &Advertising::QKIronSourceManager_OnIronSourceDidClickBanner);
    if (on) {
        QKIronSourceManager::OnIronSourceBannerDidLoad().Add(loaded);
        QKIronSourceManager::OnIronSourceBannerClick().Add(clicked);
    } else {
        QKIronSourceManager::OnIronSourceBannerDidLoad().Remove(loaded);
        QKIronSourceManager::OnIronSourceBannerClick().Remove(clicked);
    }
}
