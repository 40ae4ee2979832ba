// The advertising facade: rewarded videos for a reason, paced interstitials and the banner.
// The desktop build has no ad network: a video answers through its callback on the main
// loop (at the start of the next frame) with the desktop answer, Success unless a test or
// the command line picked another; an interstitial is never shown, so its callback runs at
// once; the banner does nothing.
#pragma once

#include <functional>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"

// The result of a rewarded video.
enum class ShowVideoStatus : int {
    None = 0,
    Success = 1,
    NoInternetAvailable = 2,
    NoVideoAvailable = 3,
    VideoCancelled = 4,
    InitializeFailed = 5,
};

// The advertising manager component (made on demand under "AutoSingletons").
class AdvertisingManager : public SingletonSceneComponent<AdvertisingManager> {
public:
    // Why a rewarded video is shown.
    enum class VideoRewardType : int { None = 0, Artwork = 1, Help = 2, Skip = 3, DailyOffline = 4 };

    // Shows one rewarded video for `rewardType`; the callback (may be empty) receives
    // exactly one status, on the main loop.
    void ShowVideo(std::function<void(ShowVideoStatus)> callback, VideoRewardType rewardType);
    // Shows one interstitial when the pacing allows; `onFinish` (may be empty) runs exactly
    // once, after it closed or at once when none is shown.
    void ShowInterstitial(std::function<void()> onFinish);
    void ShowBanner() {}
    void HideBanner() {}

    // The reason of the latest rewarded-video request.
    VideoRewardType LastVideoType() const { return lastVideoType; }

    // The answer every rewarded video gets in the desktop build (per run; Success unless set).
    static ShowVideoStatus DesktopVideoAnswer();
    static void SetDesktopVideoAnswer(ShowVideoStatus status);
    // Reads a status by its name ("Success", "VideoCancelled", ...) or number; false when it
    // names none.
    static bool ParseVideoStatus(const std::string& text, ShowVideoStatus& out);

private:
    VideoRewardType lastVideoType = VideoRewardType::None;
};
