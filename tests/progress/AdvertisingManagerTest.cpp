// The advertising facade over the registry and the mediation wrapper, with a recording
// stand-in for the mediation's Java class: the interstitial pacing, the rewarded video's
// answers and dates, the player's sound switches around an advertisement, the watchdog of a
// show that never comes back, and the manager before it is started.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/core/SoundManager.h"
#include "progress/AdvertisingManager.h"
#include "tests/progress/advertising/AdWorld.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

using AdTests::AdWorld;
using Engine::DateTime;

// A started manager in a fresh world.
struct StartedAds {
    // The artwork count is stored before Initialize(), so the manager starts with it in place.
    // Members are built before this body runs, so the world exists when Instance() is called.
    explicit StartedAds(int completedArtworks = 0) {
        world.Statistics().SetArtworksCompleteCount(completedArtworks);
        ads = AdvertisingManager::Instance();
        ads->Initialize();
    }
    AdWorld world;
    // Borrowed from Instance() and not deleted here.
    AdvertisingManager* ads = nullptr;
};

// Settings with a fixed minimum of 5 artworks. An interstitial is due when the completed count is
// above 5, the excess divides by the period, and the pause has passed: with period 3 that is 8, 11
// and so on. timeBetweenInterstitials keeps its default, which the video test below sees as 30
// seconds.
AdvertisingManager::Settings Pacing(int period, float seconds) {
    AdvertisingManager::Settings settings;
    settings.minArtworksBeforeInterstitialShowing = 5;
    settings.matchesBetweenInterstitials = period;
    settings.secondsBetweenIntersitials = seconds;
    return settings;
}

TEST(AdvertisingManagerTest, Pacing_AsksTheNetworkOnlyPastTheMinimum_OnThePeriodsStep_AndAfterThePause) {
    struct Case {
        int completed;
        int period;
        // Seconds since the stored interstitial date; none: never stored.
        std::optional<double> sinceLast;
        bool requested;
    };
    // With period 3, 8 completed gives 8 - 5 = 3 and is due, while 9 gives 4 and is not. The pause
    // is 60 seconds and inclusive: 59 is too early, 60 is enough. At -10 the stored date lies in
    // the future, which refuses as well.
    const Case cases[] = {
        {5, 1, std::nullopt, false},  {6, 1, std::nullopt, true}, {6, 1, 120.0, true},
        {6, 1, 59.0, false},          {6, 1, -10.0, false},        {7, 3, std::nullopt, false},
        {6, 3, std::nullopt, false},  {8, 3, std::nullopt, true},  {9, 3, std::nullopt, false},
        {10, 3, std::nullopt, false}, {11, 3, std::nullopt, true}, {11, 3, 60.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " completed, period " << c.period);
        // A new world for each case, so a date stored by one does not hold back the next.
        StartedAds started(c.completed);
        AdvertisingManager& ads = *started.ads;
        ads.SetSettings(Pacing(c.period, 60.0f));
        if (c.sinceLast)
            ads.SetLastInterstitialDate(started.world.Statistics().CurrentDateTime().AddSeconds(-*c.sinceLast));
        EXPECT_EQ(ads.IsInterstitialAvailable(), c.requested);
        int finished = 0;
        ads.ShowInterstitial([&finished] { ++finished; });
        // The event marks a request to the network, so a refusal by the pacing must leave none.
        EXPECT_EQ(started.world.Count("interstitial_time"), c.requested ? 1u : 0u);
        if (c.requested) {
            // A granted interstitial must not finish until the network reports the close. A
            // refused one has already finished inside ShowInterstitial(), so both paths meet at
            // exactly one call below.
            EXPECT_EQ(finished, 0);
            QKIronSourceManager::InterstitialDidPresent(true);
            QKIronSourceManager::InterstitialDidDismiss();
        }
        EXPECT_EQ(finished, 1);
    }
}

TEST(AdvertisingManagerTest, ShownInterstitial_StoresNowAndTheMatchCount_AndFinishesOnceAfterTheClose) {
    StartedAds started(6);
    // Period 1 and no pause: six completed artworks are enough for the show to go through.
    started.ads->SetSettings(Pacing(1, 0.0f));
    started.world.Statistics().SetMatchCount(9);
    int finished = 0;
    started.ads->ShowInterstitial([&finished] { ++finished; });
    QKIronSourceManager::InterstitialDidPresent(true);
    EXPECT_EQ(finished, 0);
    // Cross promotion is held back for as long as the advertisement is on screen.
    EXPECT_FALSE(started.ads->IsCanShowCrossPromo());
    QKIronSourceManager::InterstitialDidDismiss();
    // A repeated close report must not call the callback a second time.
    QKIronSourceManager::InterstitialDidDismiss();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(started.ads->IsCanShowCrossPromo());
    // Exact equality works because the world's clock moves just when a test advances it.
    EXPECT_EQ(started.ads->LastInterstitialDate(), started.world.Statistics().CurrentDateTime());
    EXPECT_EQ(started.ads->LastMatchCount(), 9);
}

TEST(AdvertisingManagerTest, RefusedInterstitial_FinishesWithinTheCall_AndLeavesSoundAndDatesAlone) {
    StartedAds started(5);
    // The audio assets are registered before the sound manager is created, here and in the other
    // sound tests.
    ASSERT_NE(RegisterGameAudioAssets(), nullptr);
    SoundManager* sound = CreateGameSoundManager();
    // One switch on and the other off, so a refusal that muted, restored or swapped them would
    // show in the checks below.
    sound->SetMuteMusic(true);
    int finished = 0;
    started.ads->ShowInterstitial([&finished] { ++finished; });
    // No network report is simulated here: the callback has to arrive before ShowInterstitial()
    // returns, or the game would wait for a close that never comes.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(sound->MuteMusic());
    EXPECT_FALSE(sound->MuteSfx());
    // MinValue stands for a date that was never stored.
    EXPECT_EQ(started.ads->LastInterstitialDate(), DateTime::MinValue());
    EXPECT_EQ(started.ads->LastMatchCount(), 0);
}

TEST(AdvertisingManagerTest, SuccessfulVideo_PushesTheInterstitialPauseAheadByTimeBetweenInterstitials) {
    StartedAds started(6);
    // With 6 completed and period 1 the count always allows an interstitial, so the pause alone
    // decides the checks at the end.
    started.ads->SetSettings(Pacing(1, 60.0f));
    started.world.Statistics().SetMatchCount(4);
    std::vector<ShowVideoStatus> answers;
    started.ads->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); },
                           AdvertisingManager::VideoRewardType::Help);
    QKIronSourceManager::VideoDidPresent(true);
    QKIronSourceManager::VideoDidDismiss(true);
    ASSERT_EQ(answers, std::vector<ShowVideoStatus>{ShowVideoStatus::Success});
    EXPECT_EQ(started.ads->LastMatchCount(), 4);
    // The stored date lies 30 seconds in the future, which lengthens the wait after a watched
    // video.
    EXPECT_EQ(started.ads->LastInterstitialDate(), started.world.Statistics().CurrentDateTime().AddSeconds(30));
    // 30 s ahead plus the 60 s pause.
    started.world.clock.Advance(Engine::TimeSpan::FromSeconds(89));
    // After 89 seconds, 59 have passed since the stored date, one short of the pause. The next
    // second makes it 60, and the pause is inclusive.
    EXPECT_FALSE(started.ads->IsInterstitialAvailable());
    started.world.clock.Advance(Engine::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(started.ads->IsInterstitialAvailable());
}

TEST(AdvertisingManagerTest, VideoWhileTheBannerIsShown_AnswersNoVideoAvailable) {
    // Ten completed artworks are enough for the banner to appear; the next test shows that two are
    // not.
    StartedAds started(10);
    started.ads->ShowBanner();
    ASSERT_TRUE(started.ads->Registry()->IsBannerActive());
    std::vector<ShowVideoStatus> answers;
    started.ads->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); },
                           AdvertisingManager::VideoRewardType::Skip);
    EXPECT_EQ(answers, std::vector<ShowVideoStatus>{ShowVideoStatus::NoVideoAvailable});
    // The refusal is decided before the network is asked to show anything.
    EXPECT_EQ(started.world.ironSource->CallCount("QKIronSourceShowVideoAd"), 0u);
    started.ads->HideBanner();
    EXPECT_FALSE(started.ads->Registry()->IsBannerActive());
}

TEST(AdvertisingManagerTest, Banner_WaitsForTheTutorial) {
    StartedAds started(2);
    started.ads->ShowBanner();
    EXPECT_FALSE(started.ads->Registry()->IsBannerActive());
}

TEST(AdvertisingManagerTest, SecondInitialize_KeepsOneRegistryAndOneNetwork_ButAsksForTheIdentifierAgain) {
    AdWorld world;
    // Set before Initialize(), which is what asks for the identifier.
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-1", true, ""});
    AdvertisingManager* ads = AdvertisingManager::Instance();
    EXPECT_EQ(ads->AdvertisingId(), "None");
    // Opened before the first Initialize(), so the lines of both requests are counted.
    Engine::LogCapture log;
    ads->Initialize();
    Advertising* registry = ads->Registry();
    ads->Initialize();
    EXPECT_EQ(ads->Registry(), registry);
    EXPECT_EQ(world.ironSource->CallCount("QKIronSourceInit"), 1u);
    // The answer arrives with a later frame, so the identifier still reads None until the harness
    // steps.
    world.harness.Step();
    EXPECT_EQ(ads->AdvertisingId(), "ad-1");
    std::size_t lines = 0;
    for (const auto& entry : log.Entries()) lines += entry.message == "advertisingId ad-1 enabled? True error " ? 1 : 0;
    // One line per Initialize(): the second call repeats the request although it keeps the
    // registry and the network.
    EXPECT_EQ(lines, 2u);

    // One network in the list: a video asks it once.
    std::vector<ShowVideoStatus> answers;
    world.ironSource->Answer("QKIronSourceIsVideoAvailable", false);
    ads->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); }, AdvertisingManager::VideoRewardType::Skip);
    // A network leaves this event when it is asked, so a second copy in the list would make the
    // count 2.
    EXPECT_EQ(world.Count("video_time"), 1u);

    // Tracking refused: the identifier stays, the answer is still logged.
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-2", false, "limited"});
    ads->Initialize();
    world.harness.Step();
    EXPECT_EQ(ads->AdvertisingId(), "ad-1");
    EXPECT_TRUE(log.Contains("advertisingId ad-2 enabled? False error limited"));
}

TEST(AdvertisingManagerTest, NotStarted_VideoAnswersInitializeFailedAndInterstitialFinishesAtOnce) {
    AdWorld world;
    AdvertisingManager* ads = AdvertisingManager::Instance();
    std::vector<ShowVideoStatus> answers;
    ads->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); }, AdvertisingManager::VideoRewardType::Skip);
    EXPECT_EQ(answers, std::vector<ShowVideoStatus>{ShowVideoStatus::InitializeFailed});
    // The reason is remembered even though the show failed.
    EXPECT_EQ(ads->LastVideoType(), AdvertisingManager::VideoRewardType::Skip);
    int finished = 0;
    // Six is past the default minimum, so the refusal below comes from the missing start and not
    // from the artwork count.
    world.Statistics().SetArtworksCompleteCount(6);
    ads->ShowInterstitial([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    // An empty callback has to be accepted on the path that finishes at once, where it would
    // otherwise be called immediately.
    ads->ShowInterstitial({});
    ads->ShowBanner();
    ads->HideBanner();
    EXPECT_TRUE(ads->IsCanShowCrossPromo());
    // Nothing but the consent answer reached the network.
    ASSERT_EQ(world.ironSource->Calls().size(), 1u);
    EXPECT_EQ(world.ironSource->Calls()[0].method, "QKIronSourceSetUserConsent");
}

TEST(AdvertisingManagerTest, VideoPlacement_FollowsTheLatestReason) {
    const std::pair<AdvertisingManager::VideoRewardType, const char*> cases[] = {
        {AdvertisingManager::VideoRewardType::Help, "for_help"},
        {AdvertisingManager::VideoRewardType::Skip, "for_skip"},
        {AdvertisingManager::VideoRewardType::DailyOffline, "daily_bonus_reward"},
        {AdvertisingManager::VideoRewardType::Artwork, ""},
        {AdvertisingManager::VideoRewardType::None, ""},
    };
    // One manager serves all the reasons, so each show has to be closed at the end of its round; a
    // show still active would get the next one refused.
    StartedAds started;
    for (const auto& [reason, placement] : cases) {
        started.ads->ShowVideo({}, reason);
        EXPECT_EQ(started.ads->VideoPlacement(), placement);
        QKIronSourceManager::VideoDidPresent(true);
        // Points into the last recorded event. It is read before the dismissal, because another
        // event could move the vector's contents.
        const AnalyticsValue* sent = started.world.sent.back().Find("placement");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(std::get<std::string>(*sent), placement);
        QKIronSourceManager::VideoDidDismiss(false);
    }
}

TEST(AdvertisingManagerTest, Video_MutesMusicAndEffects_ThenPutsThePlayersOwnSwitchesBack) {
    struct Case {
        bool music;
        bool sfx;
        bool rewarded;
    };
    // The four combinations of the player's switches. The reward flag varies between them, so the
    // switches are seen to come back after a watched video and after an abandoned one.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true},
                         Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "music muted " << c.music << ", effects muted " << c.sfx);
        StartedAds started;
        ASSERT_NE(RegisterGameAudioAssets(), nullptr);
        SoundManager* sound = CreateGameSoundManager();
        // The player's choice has to be in place before the show, since that is the state to come
        // back to.
        sound->SetMuteMusic(c.music);
        sound->SetMuteSfx(c.sfx);
        int answers = 0;
        started.ads->ShowVideo([&answers](ShowVideoStatus) { ++answers; }, AdvertisingManager::VideoRewardType::Help);
        EXPECT_TRUE(sound->MuteMusic());
        EXPECT_TRUE(sound->MuteSfx());
        EXPECT_EQ(sound->GetVolume(SoundManager::BGM_VOLUME), 0.0f);
        EXPECT_EQ(sound->GetVolume(SoundManager::SFX_VOLUME), 0.0f);
        // A request refused meanwhile does not take the muted state for the player's.
        started.ads->ShowVideo({}, AdvertisingManager::VideoRewardType::Help);
        // If the refused request had saved the current switches, it would have saved muted for
        // both, and the close below would leave the game silent.
        EXPECT_TRUE(sound->MuteMusic());
        QKIronSourceManager::VideoDidPresent(true);
        QKIronSourceManager::VideoDidDismiss(c.rewarded);
        // The second request had a callback of its own, so this one hears a single answer.
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(sound->MuteMusic(), c.music);
        EXPECT_EQ(sound->MuteSfx(), c.sfx);
        // The volume must follow the switch: above zero exactly when the player had not muted the
        // music.
        EXPECT_EQ(sound->GetVolume(SoundManager::BGM_VOLUME) > 0.0f, !c.music);
    }
}

TEST(AdvertisingManagerTest, Watchdog_EndsAShowNeverReportedBack_CountingOnlyUnpausedUnscaledTime) {
    StartedAds started;
    Engine::Harness& harness = started.world.harness;
    ASSERT_NE(RegisterGameAudioAssets(), nullptr);
    SoundManager* sound = CreateGameSoundManager();
    // Game time stands still for the whole test, so the watchdog can run out only if it counts
    // unscaled time. The scale is global and is set back to 1 at the end.
    Engine::Time::SetTimeScale(0.0f);
    std::vector<ShowVideoStatus> answers;
    started.ads->ShowVideo([&answers](ShowVideoStatus s) { answers.push_back(s); },
                           AdvertisingManager::VideoRewardType::Help);
    const int limit = static_cast<int>(AdvertisingManager::SHOW_WATCHDOG_SECONDS);
    // Frames of one second each. The sum runs to limit - 10 here, skips the 50 paused frames and
    // the 1000 second frame, and reaches limit - 2 after the next 8.
    harness.Step(limit - 10, 1.0f);
    harness.Pause();
    harness.Step(50, 1.0f);
    harness.Resume();
    // The frame after the pause spans it and is not counted either.
    harness.Step(1, 1000.0f);
    harness.Step(8, 1.0f);
    // Had the pause or the long frame been counted, the limit would be far behind and an answer
    // would already be here.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(started.ads->Registry()->IsVideoActive());
    EXPECT_TRUE(sound->MuteMusic());
    // The last two seconds bring the counted time to the limit.
    harness.Step(2, 1.0f);
    EXPECT_EQ(answers, std::vector<ShowVideoStatus>{ShowVideoStatus::VideoCancelled});
    EXPECT_FALSE(started.ads->Registry()->IsAdsActive());
    // Ending by the watchdog has to give the sound back too, or the player would stay muted after
    // an advertisement that never reported.
    EXPECT_FALSE(sound->MuteMusic());
    EXPECT_FALSE(sound->MuteSfx());
    // The network's late report finds nothing to answer.
    QKIronSourceManager::VideoDidPresent(true);
    QKIronSourceManager::VideoDidDismiss(true);
    EXPECT_EQ(answers.size(), 1u);
    // The late report claims a reward, yet with no show in progress it must not push the
    // interstitial date ahead.
    EXPECT_EQ(started.ads->LastInterstitialDate(), DateTime::MinValue());

    // An interstitial never reported back finishes as well.
    started.world.Statistics().SetArtworksCompleteCount(6);
    started.ads->SetSettings(Pacing(1, 0.0f));
    int finished = 0;
    started.ads->ShowInterstitial([&finished] { ++finished; });
    // Makes sure the show really started, so that the finish below comes from the watchdog and not
    // from a refusal.
    ASSERT_TRUE(started.ads->Registry()->IsInterstitialShowing());
    harness.Step(limit + 1, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(started.ads->Registry()->IsInterstitialShowing());
    EXPECT_EQ(started.ads->LastInterstitialDate(), DateTime::MinValue()) << "not shown: nothing stored";
    Engine::Time::SetTimeScale(1.0f);
}

TEST(AdvertisingManagerTest, Settings_APeriodBelowOneCountsAsOne_NegativeSecondsAsZero_EachWithAWarning) {
    struct Case {
        const char* name;
        AdvertisingManager::Settings given;
        int period;
        float pause;
        float push;
        std::size_t warnings;
    };
    // Sets the three corrected values and leaves the rest at their defaults, among them the
    // minimum of 5 artworks that the availability check at the end uses.
    auto make = [](int period, float pause, float push) {
        AdvertisingManager::Settings s;
        s.matchesBetweenInterstitials = period;
        s.secondsBetweenIntersitials = pause;
        s.timeBetweenInterstitials = push;
        return s;
    };
    const Case cases[] = {
        {"valid", make(3, 10.0f, 30.0f), 3, 10.0f, 30.0f, 0},
        {"zero period", make(0, 10.0f, 30.0f), 1, 10.0f, 30.0f, 1},
        {"negative period", make(-4, 10.0f, 30.0f), 1, 10.0f, 30.0f, 1},
        {"negative pause", make(2, -5.0f, 30.0f), 2, 0.0f, 30.0f, 1},
        {"all wrong", make(0, -1.0f, -30.0f), 1, 0.0f, 0.0f, 3},
    };
    TestSupport::ScopedDebugBuild development;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedAds started(7);
        // Opened after the manager has started, so the count covers SetSettings() alone.
        Engine::LogCapture log;
        started.ads->SetSettings(c.given);
        // One warning per corrected value: the row with all three wrong gives 3.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warnings);
        const AdvertisingManager::Settings& kept = started.ads->CurrentSettings();
        EXPECT_EQ(kept.matchesBetweenInterstitials, c.period);
        EXPECT_EQ(kept.secondsBetweenIntersitials, c.pause);
        EXPECT_EQ(kept.timeBetweenInterstitials, c.push);
        // The pacing reads the kept values: a period of 0 never divides.
        EXPECT_EQ(started.ads->IsInterstitialAvailable(), (7 - 5) % c.period == 0);
    }
}

TEST(AdvertisingManagerTest, AdvertisingManager_VideoStatusesReadByNameOrNumber) {
    struct Case {
        const char* text;
        bool known;
        ShowVideoStatus status;
    };
    // Names match by exact case, so success is refused while Success is read. A number is taken
    // when it belongs to a status, as 2 does and 9 does not.
    const std::vector<Case> cases{{"Success", true, ShowVideoStatus::Success},
                                  {"VideoCancelled", true, ShowVideoStatus::VideoCancelled},
                                  {"2", true, ShowVideoStatus::NoInternetAvailable},
                                  {"NoVideoAvailable", true, ShowVideoStatus::NoVideoAvailable},
                                  {"success", false, ShowVideoStatus::None},
                                  {"9", false, ShowVideoStatus::None},
                                  {"", false, ShowVideoStatus::None}};
    for (const Case& c : cases) {
        ShowVideoStatus out = ShowVideoStatus::None;
        EXPECT_EQ(AdvertisingManager::ParseVideoStatus(c.text, out), c.known) << c.text;
        // The output is checked for known texts alone; for the others the return value is what
        // counts.
        if (c.known) {
            EXPECT_EQ(out, c.status) << c.text;
        }
    }
}

} // namespace
