// The adapter of one ad network: the checks and the bookkeeping every show shares (started,
// internet, availability, the one pending result), and the network's notifications turned
// into results and analytics events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "progress/advertising/AdvertisingTypes.h"

// The base of the ad network adapters; the registry owns them. Main thread only.
class AdvertisingPlatform {
public:
    using VideoResultCallback = std::function<void(ShowVideoStatus)>;
    using InterstitialResultCallback = std::function<void(bool)>;

    explicit AdvertisingPlatform(AdType platformType) : platformType(platformType) {}
    virtual ~AdvertisingPlatform() = default;
    AdvertisingPlatform(const AdvertisingPlatform&) = delete;
    AdvertisingPlatform& operator=(const AdvertisingPlatform&) = delete;

    // A new adapter of `type`; none for a type without one.
    static std::unique_ptr<AdvertisingPlatform> Create(AdType type);

    AdType PlatformType() const { return platformType; }
    bool IsInitialized() const { return isInitialized; }
    // When not started: marks it and starts the network (InitializeInternal).
    void Initialize();
    // When started: clears the mark and lets go of the network (ShutdownInternal).
    void Shutdown();

    // Shows a rewarded video; `resultCallback` (may be empty) receives one status: at once
    // InitializeFailed (not started), NoInternetAvailable, or NoVideoAvailable (none loaded,
    // or the network did not start the show); later VideoCancelled or Success from the
    // network's notifications. Sends "video_time" once started and "video_request" with
    // internet. A second show replaces a pending callback.
    void ShowVideo(VideoResultCallback resultCallback);
    // Shows an interstitial; `resultCallback` (may be empty) receives true once one opened
    // and closed, false at once when none is shown or later when it failed to open.
    void ShowInterstitial(InterstitialResultCallback resultCallback);
    // Answers the pending shows as not watched (VideoCancelled, false) and forgets them, so a
    // late notification finds nothing to answer. For a network that never reports back.
    void AbandonPendingShows();
    bool HasPendingVideo() const { return static_cast<bool>(showVideoResultCallback); }
    bool HasPendingInterstitial() const { return static_cast<bool>(showInterstitialResultCallback); }

    virtual bool IsVideoAvailable() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual std::string SDKVersion() = 0;

protected:
    virtual void InitializeInternal() = 0;
    // Asks the network to show; answers whether it started the show (a network that checks
    // availability again may decline).
    virtual bool ShowVideoInternal() = 0;
    virtual bool ShowInterstitialInternal() = 0;
    virtual void ShutdownInternal() = 0;

    // ---- the network's notifications ----

    // Opened (true: sends "video_show" with its placement and counters) or failed to open
    // (false: answers VideoCancelled).
    void VideoShow(bool result);
    // Closed, with the reward (Success) or without (VideoCancelled).
    void VideoFinish(bool result);
    void VideoClick();
    void InterstitialClick();
    // Opened (true: "interstitial_show") or failed to open (false: answers false).
    void InterstitialShow(bool result);
    // Closed: answers true.
    void InterstitialFinish();

private:
    AdType platformType;
    bool isInitialized = false;
    VideoResultCallback showVideoResultCallback;
    InterstitialResultCallback showInterstitialResultCallback;
};
