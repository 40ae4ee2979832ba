// The advertising facade, the one door through which the game shows advertisements: paced
// interstitials after finished artworks, rewarded videos for a reason answered with a
// ShowVideoStatus, the banner, the device's advertising identifier, and the game's music and
// effects muted while an advertisement plays. It owns the registry of the ad networks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "progress/StatisticsManager.h"
#include "progress/advertising/Advertising.h"
#include "progress/advertising/AdvertisingTypes.h"

// The advertising manager component (made on demand under "AutoSingletons"), started once by
// Initialize after the privacy consent let the services start. Until then a video answers
// InitializeFailed and an interstitial finishes at once, and nothing is muted. Main thread only.
class AdvertisingManager : public SingletonSceneComponent<AdvertisingManager> {
public:
    // Why a rewarded video is shown.
    enum class VideoRewardType : int { None = 0, Artwork = 1, Help = 2, Skip = 3, DailyOffline = 4 };

    // The pacing settings. Read through SetSettings, which counts a period below 1 as 1 and
    // negative seconds as 0, each with a development warning.
    struct Settings {
        // How far a successful rewarded video pushes the stored interstitial date ahead.
        float timeBetweenInterstitials = 30.0f;
        // Completed artworks that must be exceeded before any interstitial.
        int minArtworksBeforeInterstitialShowing = 5;
        // The least time since the stored interstitial date.
        float secondsBetweenIntersitials = 60.0f;
        // The period, in completed artworks, of the interstitial chances.
        int matchesBetweenInterstitials = 2;
    };

    static constexpr const char* LAST_INTERSTITIAL_SHOW_DATE = "LastInterstitialshowDate";
    static constexpr const char* LAST_MATCH_COUNT = "LastMatchCount";
    // Unscaled seconds, not counted while the application is paused, after which a show the
    // network never reported back ends as not watched. Longer than any advertisement (and on a
    // phone the game is paused while one plays).
    static constexpr float SHOW_WATCHDOG_SECONDS = 180.0f;

    // Once: makes the registry with the IronSource network (whose wrapper quits the
    // application without a consent answer) and lists it. Every call asks for the
    // advertising identifier and logs the answer.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    // Shows one interstitial when the pacing rule allows; `onFinish` (may be empty) runs
    // exactly once: after the advertisement closed, or at once when none is shown.
    void ShowInterstitial(std::function<void()> onFinish);
    // The pacing rule: more completed artworks than the minimum, a period's step, and at
    // least secondsBetweenIntersitials since the stored date (a future date fails).
    bool IsInterstitialAvailable() const;
    // Shows one rewarded video for `rewardType`; `callback` (may be empty) receives exactly
    // one status. Success stores the interstitial date timeBetweenInterstitials ahead.
    void ShowVideo(std::function<void(ShowVideoStatus)> callback, VideoRewardType rewardType);
    // The placement of the latest video request: "for_help", "for_skip",
    // "daily_bonus_reward", or empty.
    std::string VideoPlacement() const;
    // The reason of the latest rewarded-video request.
    VideoRewardType LastVideoType() const { return lastVideoType; }

    // Shows the banner once initialised and the tutorial is complete.
    void ShowBanner();
    // Hides the banner once initialised.
    void HideBanner();

    // Saves the player's music and effects switches and mutes both; UnmutSounds puts the
    // saved switches back. Nested calls count: only the outermost pair saves and restores.
    void MuteSounds();
    void UnmutSounds();

    // "None" until the identifier is known; setting empty is ignored.
    const std::string& AdvertisingId() const { return advertisingId; }
    void SetAdvertisingId(const std::string& value);

    Engine::DateTime LastInterstitialDate() const;
    void SetLastInterstitialDate(Engine::DateTime value);
    int LastMatchCount() const;
    void SetLastMatchCount(int value);

    // The engine reports internet through mobile data or a local network.
    static bool IsInternetAvailable();
    // Neither an interstitial nor a rewarded video is showing.
    bool IsCanShowCrossPromo() const;
    // The statistics manager, looked up again once the cached one is gone.
    StatisticsManager* CachedStatisticsManager() const;

    const Settings& CurrentSettings() const { return _settings; }
    void SetSettings(const Settings& settings);
    // The registry; null before Initialize.
    Advertising* Registry() const { return advertising.get(); }

    // Reads a status by its name ("Success", "VideoCancelled", ...) or number; false when it
    // names none.
    static bool ParseVideoStatus(const std::string& text, ShowVideoStatus& out);

protected:
    void Awake() override;
    // Unregisters first, then shuts the registry down when initialised.
    void OnDestroy() override;
    // The watchdog of a show that is never reported back.
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void RequestAdvertisingId();

    Settings _settings;
    std::vector<AdType> adPriorityList;
    std::unique_ptr<Advertising> advertising;
    std::string advertisingId = "None";
    bool isInitialized = false;
    mutable Engine::Ref<StatisticsManager> cachedStatisticsManager;
    bool isSoundMuted = false;
    bool isMusicMuted = false;
    VideoRewardType lastVideoType = VideoRewardType::None;

    int _muteDepth = 0;
    float _watchdogElapsed = 0.0f;
    bool _paused = false;
    // The first frame after a pause spans the pause; it is not counted either.
    bool _skipWatchdogFrame = false;
};
