// The registry of the ad networks and the IronSource adapter behind it, with a recording
// stand-in for the mediation's Java class: one advertisement at a time, the banner's
// counting, the statuses of a video, the opened-ad counters and what happens to a show the
// network declines or never reports back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/advertising/Advertising.h"
#include "progress/advertising/IronSourcePlatform.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "tests/progress/advertising/AdWorld.h"

namespace {

using AdTests::AdWorld;

// Serves both as the list of networks a registry starts and as the list of candidates handed to
// each show.
const std::vector<AdType> IRONSOURCE{AdType::IronSource};

// Every test starts with a registry that already runs the IronSource adapter against the recording
// Java class. Tests play the network's part by calling the static report methods of
// QKIronSourceManager, such as VideoDidPresent and VideoDidDismiss, and then look at the answers
// and the events sent.
class AdvertisingTest : public ::testing::Test {
protected:
    AdvertisingTest() { registry.Initialize(IRONSOURCE); }

    // The answers a video request got so far.
    std::vector<ShowVideoStatus> videoAnswers;
    // Answers are appended, not overwritten, so comparing the whole vector also proves that a
    // request was answered exactly once.
    std::vector<bool> interstitialAnswers;
    Advertising::VideoCallback RecordVideo() {
        return [this](ShowVideoStatus status) { videoAnswers.push_back(status); };
    }
    // The callback holds a pointer to the fixture, so it may be called long after the show was
    // requested, but not after the test object is gone.
    Advertising::BoolCallback RecordInterstitial() {
        return [this](bool shown) { interstitialAnswers.push_back(shown); };
    }

    AdWorld world;
    Advertising registry;
};

TEST_F(AdvertisingTest, Create_MakesOnlyTheIronSourceAdapter) {
    EXPECT_NE(dynamic_cast<IronSourcePlatform*>(AdvertisingPlatform::Create(AdType::IronSource).get()), nullptr);
    EXPECT_EQ(AdvertisingPlatform::Create(static_cast<AdType>(1)), nullptr);
    EXPECT_EQ(AdvertisingPlatform::Create(static_cast<AdType>(-1)), nullptr);

    // A listed type without an adapter registers nothing; the known one is started once.
    Advertising other;
    // The unknown type comes first to show that it does not stop the ones after it, and IronSource
    // is listed twice to show that a duplicate does not start the wrapper again.
    other.Initialize({static_cast<AdType>(7), AdType::IronSource, AdType::IronSource});
    ASSERT_NE(other.Platform(AdType::IronSource), nullptr);
    EXPECT_EQ(other.Platform(static_cast<AdType>(7)), nullptr);
    EXPECT_TRUE(other.Platform(AdType::IronSource)->IsInitialized());
    // Two registries have started the wrapper twice; each started it once.
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceInit"), 2u);
}

TEST_F(AdvertisingTest, WhileTheBannerIsActive_VideoAndInterstitialAreRefusedWithoutReachingTheAdapter) {
    registry.ShowBanner(nullptr);
    ASSERT_TRUE(registry.IsBannerActive());
    // Showing the banner sent events of its own; dropping them leaves only what the two refused
    // requests might send.
    world.sent.clear();
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>{ShowVideoStatus::NoVideoAvailable});
    EXPECT_EQ(interstitialAnswers, std::vector<bool>{false});
    // The adapter sends video_time as soon as it is asked, even with no internet, so a count of
    // zero shows that the registry refused before reaching it.
    EXPECT_EQ(world.Count("video_time"), 0u);
    EXPECT_EQ(world.Count("interstitial_time"), 0u);
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceShowVideoAd"), 0u);
    EXPECT_FALSE(registry.IsVideoActive());
    EXPECT_FALSE(registry.IsInterstitialShowing());
}

TEST_F(AdvertisingTest, WhileAVideoRuns_EveryOtherRequestIsRefused) {
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    ASSERT_TRUE(registry.IsVideoActive());
    EXPECT_FALSE(registry.IsCanShowCrossPromo());
    // No close has been reported for the first video, so it is still running and its callback is
    // still waiting. The single answer checked below therefore belongs to this second request.
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    registry.ShowBanner(nullptr);
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>{ShowVideoStatus::NoVideoAvailable});
    EXPECT_EQ(interstitialAnswers, std::vector<bool>{false});
    EXPECT_FALSE(registry.IsBannerActive());
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceShowVideoAd"), 1u);
}

TEST_F(AdvertisingTest, Banner_CountsAndShowsOnce_WithoutALoadedBannerIsActiveUncounted_HideOnlyWhenActive) {
    std::vector<bool> visibility;
    // The handler is static and refers to a local vector, so it has to be cleared before this test
    // ends; otherwise a later banner would write to a vector that no longer exists.
    Advertising::OnBannerShow() = [&visibility](bool shown) { visibility.push_back(shown); };

    // Hiding with no active banner must neither tell the handler nor call the wrapper.
    registry.HideBanner();
    EXPECT_TRUE(visibility.empty());
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceHideBanner"), 0u);

    registry.ShowBanner(nullptr);
    // The second call finds the banner active and changes nothing: the load count, the wrapper
    // call and the visibility report all stay at one.
    registry.ShowBanner(nullptr);
    EXPECT_EQ(registry.IronsourceBannerLoadCount(), 1);
    EXPECT_EQ(world.Count("ironsource_banner_show"), 2u) << "once to AppsFlyer, once to the game's back-ends";
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceShowBanner"), 1u);
    EXPECT_EQ(visibility, std::vector<bool>{true});

    registry.HideBanner();
    EXPECT_FALSE(registry.IsBannerActive());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceHideBanner"), 1u);

    // With no banner loaded, the show still makes the registry active, but the load count keeps
    // its 1 from the first show.
    world.ironSource->Answer("QKIronSourceIsBannerAvailable", false);
    registry.ShowBanner(nullptr);
    EXPECT_TRUE(registry.IsBannerActive());
    EXPECT_EQ(registry.IronsourceBannerLoadCount(), 1);
    Advertising::OnBannerShow() = nullptr;

    // Without internet no banner is shown at all.
    registry.HideBanner();
    // The banner had to be hidden first: it was still active from the step before, and the last
    // check would have seen that state instead of the refused show.
    world.SetInternet(false);
    registry.ShowBanner(nullptr);
    EXPECT_FALSE(registry.IsBannerActive());
}

TEST_F(AdvertisingTest, BannerLoad_WhileShownSendsBannerLoad_AndTellsTheKeptCallbackEachTime) {
    std::vector<bool> loads;
    registry.ShowBanner([&loads](bool loaded) { loads.push_back(loaded); });
    // Both reports reach the callback given to ShowBanner, since it is kept after its first use.
    // Only the successful one sends banner_load, hence one event for two reports.
    QKIronSourceManager::BannerDidLoad(true);
    QKIronSourceManager::BannerDidLoad(false);
    EXPECT_EQ(loads, (std::vector<bool>{true, false}));
    EXPECT_EQ(world.Count("banner_load"), 1u);
    QKIronSourceManager::OnBannerClickCallback();
    EXPECT_EQ(world.Count("banner_click"), 1u);
    // After the shutdown the registry no longer listens.
    registry.Shutdown();
    QKIronSourceManager::BannerDidLoad(true);
    EXPECT_EQ(loads.size(), 2u);
}

// One video request and what the network then reports.
struct VideoCase {
    const char* name;
    bool internet;
    // What the Java class replies when asked whether a video is available; it stays the same for
    // the whole case.
    bool available;
    // Reported after the show: opened (none: nothing), then dismissed with the reward flag.
    std::optional<bool> opened;
    // Empty means the case itself reports no close. The test still sends one extra close
    // afterwards, in every case.
    std::optional<bool> dismissed;
    ShowVideoStatus expected;
    // Whether video_request is expected. It is sent even when the network has no video, but not
    // without internet.
    bool requestSent;
};

// Joins the fixture with the case parameter, so each case runs in its own world with its own
// registry.
class AdvertisingVideoTest : public AdvertisingTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(AdvertisingVideoTest, Video_AnswersOnceWithTheStatusTheNetworkGives) {
    const VideoCase& c = GetParam();
    world.SetInternet(c.internet);
    world.ironSource->Answer("QKIronSourceIsVideoAvailable", c.available);
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    // This asks whether a report is present, not whether it is true: an optional holding false
    // still reports a failed opening.
    if (c.opened) QKIronSourceManager::VideoDidPresent(*c.opened);
    if (c.dismissed) QKIronSourceManager::VideoDidDismiss(*c.dismissed);
    // A second close is ignored.
    QKIronSourceManager::VideoDidDismiss(true);

    // One element means one answer, although a close was reported twice in the cases that dismiss
    // the video themselves.
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>{c.expected});
    EXPECT_FALSE(registry.IsVideoActive());
    EXPECT_EQ(world.Count("video_time"), 1u) << "the adapter is reached whatever the network has";
    EXPECT_EQ(world.Count("video_request"), c.requestSent ? 1u : 0u);
    EXPECT_EQ(world.Count("video_show"), c.opened.value_or(false) ? 1u : 0u);
}

// Success needs both an opening that worked and a close with the reward flag.
// FailedToOpenThenClosed has the flag set and still ends as VideoCancelled, because the video
// never opened. The lambda at the end turns each case's name into the test's suffix, so names must
// be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, AdvertisingVideoTest,
    ::testing::Values(
        VideoCase{"NoInternet", false, false, std::nullopt, std::nullopt, ShowVideoStatus::NoInternetAvailable, false},
        VideoCase{"NoInternetWithAVideo", false, true, std::nullopt, std::nullopt, ShowVideoStatus::NoInternetAvailable,
                  false},
        VideoCase{"NoVideo", true, false, std::nullopt, std::nullopt, ShowVideoStatus::NoVideoAvailable, true},
        VideoCase{"Rewarded", true, true, true, true, ShowVideoStatus::Success, true},
        VideoCase{"ClosedEarly", true, true, true, false, ShowVideoStatus::VideoCancelled, true},
        VideoCase{"FailedToOpenThenClosed", true, true, false, true, ShowVideoStatus::VideoCancelled, true}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(AdvertisingTest, VideoShow_SendsItsPlacementAndCounters_AndCountsTheOpenedAd) {
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    QKIronSourceManager::VideoDidPresent(true);
    // The order is checked as well as the names, and the lines below rely on it: video_show is the
    // last event, index 2 is af_ironsource_show and index 3 is ironsource_video_show.
    EXPECT_EQ(world.Names(), (std::vector<std::string>{"video_time", "video_request", "af_ironsource_show",
                                                       "ironsource_video_show", "video_show"}));
    const AnalyticsEvent& show = world.sent.back();
    ASSERT_TRUE(show.parameters.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : *show.parameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"placement", "match_number", "session_number", "sec_in_game"}));
    EXPECT_EQ(world.sent[3].backEnds, static_cast<AnalyticsType>(15));
    EXPECT_EQ(world.sent[2].backEnds, AnalyticsType::AppsFlyer);

    auto* platform = static_cast<IronSourcePlatform*>(registry.Platform(AdType::IronSource));
    // The video has not been closed yet, so these counters go up at the opening and do not wait
    // for the reward.
    EXPECT_EQ(platform->IronSourceShowCount(), 1);
    EXPECT_EQ(platform->TotalVideoShowCount(), 1);
    const auto property = world.firebase->LastArgs("QKFirebaseSetUserProperty");
    ASSERT_TRUE(property.has_value());
    EXPECT_EQ((*property)[0].AsString(), "video_watch_count");
    // The count travels to the Java side as text, not as a number.
    EXPECT_EQ((*property)[1].AsString(), "1");
    // The two times can be compared exactly because the world's clock is manual and this test does
    // not move it.
    EXPECT_EQ(world.Statistics().LastVideoWatchTime(), world.Statistics().CurrentDateTime());
}

TEST_F(AdvertisingTest, OpenedAds_TheTenthOfVideosAndInterstitialsTogetherSendsIronSourceShow10_TheEleventhNothing) {
    // Even turns show videos (0, 2, 4, 6, 8, 10: six) and odd turns show interstitials (1, 3, 5,
    // 7, 9: five). The tenth opened ad is turn 9, an interstitial, so the event can only come from
    // a count shared by both kinds.
    for (int i = 0; i < 11; ++i) {
        if (i % 2 == 0) {
            registry.ShowVideo(IRONSOURCE, RecordVideo());
            QKIronSourceManager::VideoDidPresent(true);
            // Each ad must be closed before the next turn, or the registry would refuse the next
            // request as long as this one is active.
            QKIronSourceManager::VideoDidDismiss(true);
        } else {
            registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
            QKIronSourceManager::InterstitialDidPresent(true);
            QKIronSourceManager::InterstitialDidDismiss();
        }
        // Checked on every turn: none up to turn 8, one at turn 9, and still one after turn 10, so
        // the event is not repeated.
        EXPECT_EQ(world.Count("ironsource_show_10"), i >= 9 ? 1u : 0u) << i;
    }
    EXPECT_EQ(world.Count("ironsource_show_11"), 0u);
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>(6, ShowVideoStatus::Success));
    EXPECT_EQ(interstitialAnswers, std::vector<bool>(5, true));
    EXPECT_EQ(world.Count("interstitial_show"), 5u);
    auto* platform = static_cast<IronSourcePlatform*>(registry.Platform(AdType::IronSource));
    EXPECT_EQ(platform->TotalInterstitialShowCount(), 5);
    EXPECT_EQ(platform->IronSourceShowCount(), 11);
}

TEST_F(AdvertisingTest, InterstitialFailingToOpen_AnswersFalse_AndTheLaterCloseIsIgnored) {
    registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    ASSERT_TRUE(registry.IsInterstitialShowing());
    // The failed opening already settles the request with false. The close that follows must not
    // add a second answer, nor may the failure count as an interstitial_show.
    QKIronSourceManager::InterstitialDidPresent(false);
    QKIronSourceManager::InterstitialDidDismiss();
    EXPECT_EQ(interstitialAnswers, std::vector<bool>{false});
    EXPECT_FALSE(registry.IsInterstitialShowing());
    EXPECT_EQ(world.Count("interstitial_show"), 0u);
}

// The wrapper checks availability once more before it shows; a show it declines there is
// answered at once instead of leaving the registry busy for good.
TEST_F(AdvertisingTest, AShowTheWrapperDeclinesOnItsSecondCheck_IsAnsweredAtOnceAndLeavesNothingActive) {
    // Available to the registry's choice and to the adapter's check, gone for the wrapper's.
    int asked = 0;
    // The counter is compared before it is raised, so calls one and two get true and the third
    // gets false. The third is the wrapper's own check.
    auto firstOnly = [&asked](const std::vector<Engine::JavaValue>&) { return Engine::JavaValue(asked++ < 2); };
    world.ironSource->AnswerWith("QKIronSourceIsVideoAvailable", firstOnly);
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>{ShowVideoStatus::NoVideoAvailable});
    EXPECT_FALSE(registry.IsVideoActive());
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceShowVideoAd"), 0u);
    // Pins the number of checks. If a check were added or removed along the way, the false reply
    // would land on a different one and this test would no longer cover the wrapper's refusal.
    EXPECT_EQ(asked, 3);

    // Both kinds of ad share this counter, so it has to go back to zero before the interstitial's
    // three checks.
    asked = 0;
    world.ironSource->AnswerWith("QKIronSourceIsInterstitialAvailable", firstOnly);
    registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    EXPECT_EQ(interstitialAnswers, std::vector<bool>{false});
    EXPECT_FALSE(registry.IsInterstitialShowing());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceShowInterstitial"), 0u);

    // Nothing is left pending: a stray report later answers nobody, and the next show starts.
    QKIronSourceManager::VideoDidDismiss(true);
    EXPECT_EQ(videoAnswers.size(), 1u);
    // Replaces the counting reply, which would say no from now on, with a steady yes.
    world.ironSource->Answer("QKIronSourceIsVideoAvailable", true);
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    EXPECT_TRUE(registry.IsVideoActive());
}

TEST_F(AdvertisingTest, AbandonedShows_AnswerNotWatched_ClearTheFlags_AndIgnoreTheLateReport) {
    registry.ShowVideo(IRONSOURCE, RecordVideo());
    // The waiting callback is answered inside this call, with no report from the network.
    registry.AbandonPendingShows();
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>{ShowVideoStatus::VideoCancelled});
    EXPECT_FALSE(registry.IsVideoActive());
    // A late close with the reward flag must not turn the abandoned video into a rewarded one; the
    // answer count stays at 1.
    QKIronSourceManager::VideoDidDismiss(true);
    EXPECT_EQ(videoAnswers.size(), 1u);

    registry.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    registry.AbandonPendingShows();
    QKIronSourceManager::InterstitialDidDismiss();
    EXPECT_EQ(interstitialAnswers, std::vector<bool>{false});
    EXPECT_FALSE(registry.IsInterstitialShowing());
}

TEST_F(AdvertisingTest, NotInitialised_OrAnEmptyList_RefusesEveryShow) {
    // Never initialised, so it has no adapter to offer even though the list names one.
    Advertising idle;
    idle.ShowVideo(IRONSOURCE, RecordVideo());
    idle.ShowInterstitial(IRONSOURCE, RecordInterstitial());
    registry.ShowVideo({}, RecordVideo());
    registry.ShowInterstitial({}, RecordInterstitial());
    // One refusal comes from the idle registry and one from the empty list; both use the same
    // answer as a network without a video.
    EXPECT_EQ(videoAnswers, std::vector<ShowVideoStatus>(2, ShowVideoStatus::NoVideoAvailable));
    EXPECT_EQ(interstitialAnswers, std::vector<bool>(2, false));
    EXPECT_EQ(world.Count("video_time"), 0u);

    // A shut-down adapter answers InitializeFailed.
    registry.Shutdown();
    // Calls the adapter directly, past the registry's own refusal. The registry still hands out
    // the adapter after its shutdown, so the status checked here is the adapter's own.
    registry.Platform(AdType::IronSource)->ShowVideo(RecordVideo());
    EXPECT_EQ(videoAnswers.back(), ShowVideoStatus::InitializeFailed);
}

} // namespace
