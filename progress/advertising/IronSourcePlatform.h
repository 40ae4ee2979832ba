// The adapter of the IronSource mediation network: forwards to QKIronSourceManager, listens
// to its events while started, and keeps the network's show counters.
#pragma once

#include <string>

#include "progress/advertising/AdvertisingPlatform.h"

// Main thread only. The counters are preferences written without an immediate save.
class IronSourcePlatform : public AdvertisingPlatform {
public:
    static constexpr const char* IRONSOURCE_SHOW_COUNT_KEY = "ironsource_show_count";
    static constexpr const char* TOTAL_VIDEO_SHOW_COUNT_KEY = "total_video_show_count";
    static constexpr const char* TOTAL_INTERSTITIAL_SHOW_COUNT_KEY = "total_interstitial_show_count";

    IronSourcePlatform() : AdvertisingPlatform(AdType::IronSource) {}
    ~IronSourcePlatform() override;

    bool IsVideoAvailable() override;
    bool IsInterstitialAvailable() override;
    std::string SDKVersion() override;

    // Ads opened (videos and interstitials); a write of 10, 20, 30, 70 or 110 sends
    // "ironsource_show_" + the value to AppsFlyer.
    int IronSourceShowCount() const;
    void SetIronSourceShowCount(int value);
    // Videos opened; a write sets the user property "video_watch_count" and the statistics'
    // last video watch time to now.
    int TotalVideoShowCount() const;
    void SetTotalVideoShowCount(int value);
    // Interstitials opened; a write sets the user property "interstitial_watch_count".
    int TotalInterstitialShowCount() const;
    void SetTotalInterstitialShowCount(int value);

protected:
    // Starts the wrapper (which quits the application without a consent answer) and
    // subscribes the six video and interstitial listeners.
    void InitializeInternal() override;
    bool ShowVideoInternal() override;
    bool ShowInterstitialInternal() override;
    // Unsubscribes the listeners; the network keeps running.
    void ShutdownInternal() override;

private:
    void QKIronSourceManager_OnIronSourceVideoShow(bool result);
    void QKIronSourceManager_OnIronSourceVideoFinish(bool result);
    void QKIronSourceManager_OnIronSourceVideoClicked();
    void QKIronSourceManager_OnIronSourceInterstitialShow(bool result);
    void QKIronSourceManager_OnIronSourceInterstitialFinish();
    void QKIronSourceManager_OnIronSourceInterstitialClicked();
    void Subscribe(bool on);
    // The opened-ad bookkeeping both kinds share.
    void CountOpenedAd(const char* showEvent);

    bool _subscribed = false;
};
