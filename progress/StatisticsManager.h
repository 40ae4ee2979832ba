// The statistics service: the player's counters and dates, each kept in one stored
// preference whose setter never writes the disk (the store is written when the app pauses
// or quits), the pacing rules that hang on them (play time, the success of a match, the
// hard-mode decision, the first-launch dates and the retention check), the Firebase user
// properties that follow the counters, and the one door of analytics.
#pragma once

#include <functional>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "progress/AnalyticsEvent.h"
#include "progress/PlayTimeCounter.h"
#include "progress/TimeChecker.h"

// The statistics manager component (made on demand under "AutoSingletons").
class StatisticsManager : public SingletonSceneComponent<StatisticsManager> {
public:
    static constexpr const char* GEMS_COUNT_KEY = "gems_count";
    static constexpr const char* HINTS_COUNT_KEY = "free_hints_count";
    static constexpr const char* FREE_FIRST_HINT_KEY = "free_first_hint";
    static constexpr const char* HINTS_USED_KEY = "hints_used";
    static constexpr const char* UNSUCCESSFUL_MATCH_COUNT_KEY = "unseccessful_match_count";
    static constexpr const char* LAST_SUCCESSFUL_GAME_DATE_KEY = "last_seccessfull_game_time";
    static constexpr const char* ARTWORKS_COMPLETE_COUNT_KEY = "artworks_complete_count";
    static constexpr const char* ARTWORKS_COMPLETED_GLOBALLY_KEY = "artworks_complete_globally";
    static constexpr const char* BACK_BUTTON_PRESSED_COUNT_KEY = "back_button_pressed_count";
    static constexpr const char* LAST_SHOWN_IN_ALBUM_ARTWORK_NUMBER_KEY = "last_artwork_in_album_number";
    static constexpr const char* LAST_VIDEO_WATCH_TIME_KEY = "last_video_watch_time";
    static constexpr const char* MISSIONS_COMPLETED_COUNT_KEY = "mission_completed_count";
    static constexpr const char* CURRENT_LANGUAGE_INDEX_KEY = "current_language_index";
    static constexpr const char* LAST_OFFLINE_REWARD_CLAIM_DATE_KEY = "last_offline_reward_claim_date";
    static constexpr const char* MINUTES_IN_GAME_KEY = "minutes_in_game";
    static constexpr const char* SECONDS_IN_GAME_KEY = "sec_in_game";
    static constexpr const char* MATCH_COUNT_KEY = "match_count";
    static constexpr const char* SESSIONS_COUNT_KEY = "sessions_count_key";
    static constexpr const char* SKIP_COUNT_KEY = "skip_count";
    static constexpr const char* FIRST_LAUNCH_TIME_KEY = "first_launch_time";
    static constexpr const char* FIRST_LAUNCH_EXACT_TIME_KEY = "first_launch_exact_time";
    static constexpr const char* LAST_SENDED_RETENTION_DAY_KEY = "last_retantion_day_key";
    static constexpr const char* LAST_APPLICATION_VERSION_KEY = "last_application_version";
    static constexpr const char* LAST_CURRENT_DATE_KEY = "last_current_date";
    static constexpr const char* LAST_REAL_UTC_DATE_KEY = "last_real_utc_date";
    // A device clock more than this many minutes ahead of the time service counts as cheated.
    static constexpr int USER_TIME_IN_MINUTES_OFFSET = 5;
    // The announcer's counter at the start of each run.
    static constexpr int COUNTER_FOR_ANNOUNCER_START = 4;
    // Tutorial records assumed while no catalogue can be read: one per tutorial stage of the
    // sphere (horizontal, vertical and diagonal drags).
    static constexpr int DEFAULT_TUTORIAL_ARTWORKS_COUNT = 3;
    // Written to the engine's log when the app quits.
    static constexpr const char* QUIT_LOG_LINE = "StatisticsManager: the application quits, saving the preferences";

    // ---- stored counters and dates (setters store without writing the disk) ----

    // The player's gems; setting stores, then raises GemsCountUpdate with the value.
    int GemsCount() const;
    void SetGemsCount(int value);
    // Hints in stock. Never stored below 0.
    int HintsCount() const;
    void SetHintsCount(int value);
    // The first hint of the game is still free (default true).
    bool IsFreeFirstHintAvailable() const;
    void SetIsFreeFirstHintAvailable(bool value);
    // Hints used in total; setting also sets the user property "help_count".
    int HintsUsed() const;
    void SetHintsUsed(int value);
    // Matches finished since the last successful one.
    int UnSeccessfullMatchCount() const;
    void SetUnSeccessfullMatchCount(int value);
    // When the last successful match finished (MinValue: never).
    Engine::DateTime LastSeccessFullGameDate() const;
    void SetLastSeccessFullGameDate(Engine::DateTime value);
    // Artworks the player has completed by their own play; 0, 1 and 2 are the sphere's
    // tutorial stages. The setter ignores values not above the stored one; a stored change
    // also sets the user property "finish_count".
    int ArtworksCompleteCount() const;
    void SetArtworksCompleteCount(int value);
    // Every finished match, completed or skipped.
    int ArtworksCompletedGlobally() const;
    void SetArtworksCompletedGlobally(int value);
    // Presses of the match screen's back key.
    int BackButtonPressedCount() const;
    void SetBackButtonPressedCount(int value);
    // The album position from which artworks count as new.
    int LastShownInAlbumArtworkNumber() const;
    void SetLastShownInAlbumArtworkNumber(int value);
    // When the last rewarded video was shown (MinValue: never).
    Engine::DateTime LastVideoWatchTime() const;
    void SetLastVideoWatchTime(Engine::DateTime value);
    // Achievement levels reached; setting also sets the user property "missions_completed".
    int MissionsCompletedCount() const;
    void SetMissionsCompletedCount(int value);
    // The index of the loaded language in the localisation's list; -1 while none was loaded.
    int CurrentLanguageIndex() const;
    void SetCurrentLanguageIndex(int value);
    // The last offline-reward claim; the current local time while none is stored.
    Engine::DateTime LastOfflineRewardClaimDate() const;
    void SetLastOfflineRewardClaimDate(Engine::DateTime value);
    // Whole minutes of play; only grows; each stored raise counts the time-in-game
    // achievement once.
    int MinutesInGame() const;
    void SetMinutesInGame(int value);
    // Seconds of play in total; only grows; a stored raise also sets MinutesInGame to the
    // whole minutes, halves rounded to the even neighbour (60.0 s gives 0, 60.5 s gives 1).
    float SecondsInGame() const;
    void SetSecondsInGame(float value);
    // Matches started; setting also counts the matches of this run, sends the
    // "matches_count_" milestones and sets the user property "matches_count".
    int MatchCount() const;
    void SetMatchCount(int value);
    // Sessions started; setting sends the "sessions_count_" milestones and sets the user
    // property "sessions_count".
    int SessionsCount() const;
    void SetSessionsCount(int value);
    // Skipped matches; setting also sets the user property "skip_count".
    int SkipCount() const;
    void SetSkipCount(int value);
    // The calendar day (local midnight) of the first launch (MinValue: not yet).
    Engine::DateTime FirstLaunchTime() const;
    void SetFirstLaunchTime(Engine::DateTime value);
    // The local time of the first launch (MinValue: not yet).
    Engine::DateTime FirstLaunchExactTime() const;
    void SetFirstLaunchExactTime(Engine::DateTime value);
    // The last retention day reported (0: none).
    int LastSendedRetentionDay() const;
    void SetLastSendedRetentionDay(int value);
    // The app version seen at the last launch (empty: none).
    std::string LastApplicationVersion() const;
    void SetLastApplicationVersion(const std::string& value);
    // The last start-up's local date and time (default the smallest date); the catalogue
    // reads and sets it at each start-up.
    Engine::DateTime LastCurrentDate() const;
    void SetLastCurrentDate(Engine::DateTime value);
    // The corrected UTC time of the last server-time check (default the smallest date).
    Engine::DateTime LastRealUtcDate() const;
    void SetLastRealUtcDate(Engine::DateTime value);

    // ---- memory only ----

    // The result screen's announcer counter; 4 at the start of each run.
    int CounterForAnnouncer() const { return counterForAnnouncer; }
    void SetCounterForAnnouncer(int value) { counterForAnnouncer = value; }
    TimeState CurrentTimeState() const { return currentTimeState; }
    void SetCurrentTimeState(TimeState value);
    // The device clock's lead over the time service; setting it sets CurrentTimeState:
    // Cheated above USER_TIME_IN_MINUTES_OFFSET minutes, else Normal.
    Engine::TimeSpan CheatedTime() const { return cheatedTime; }
    void SetCheatedTime(Engine::TimeSpan value);
    // The server-time check the manager owns.
    ::TimeChecker& TimeChecker() { return timeChecker; }
    // Matches started since the process started.
    int MatchPerSession() const { return matchPerSession; }

    // ---- computed ----

    // HintsCount above 0.
    bool IsHintAvailable() const { return HintsCount() > 0; }
    // ArtworksCompletedGlobally + 1: the number of the match being played.
    int MatchNumber() const { return ArtworksCompletedGlobally() + 1; }
    // The number of tutorial records of the catalogue, counted on the first read that finds
    // the catalogue and kept (DEFAULT_TUTORIAL_ARTWORKS_COUNT while there is none).
    int TutorialGamesCount() const;
    // The catalogue's count of tutorial records, handed over when it loads; replaces the
    // kept count.
    void SetTutorialArtworksCount(int count) { tutorialGamesCount = count < 0 ? 0 : count; }
    // ArtworksCompleteCount is at least TutorialGamesCount.
    bool IsTutorialComplete() const;
    // The local clock (TimeChecker::CurrentTime): every "now" of the pacing rules.
    Engine::DateTime CurrentDateTime() const;
    // More minutes than SphereSettings::MinutesToResetFirstMatch have passed since the last
    // successful match (true when there was none).
    bool IsNeedSuccessfulMatchByDate() const;
    // The hard-mode decision of a match start: the first decision of every run and every
    // decision of a run of easy matches answer false; a failed decision starts a new run of
    // SphereSettings::GetEasyMatchCount easy matches. Reading it can change that run.
    bool IsHardModeAvailable();

    // ---- pacing ----

    // The play-time step of one frame: SecondsInGame grows by `deltaSeconds` (added up in
    // double precision, stored as a float). Builds no strings.
    void AddPlayTime(float deltaSeconds);
    // The success rule of a match (the sphere's completion): a completion time strictly
    // below SphereSettings::TimeToSuccessfulComplete stores now as the last successful match
    // and clears the unsuccessful count; otherwise (also for a NaN) that count grows by one.
    void OnTargetAchieved(float completeTime, int swipeCount);
    // The retention check: nothing when `isEnteredBackground`; otherwise the day of play
    // (whole days from the first launch's calendar day to today, 0 within
    // FIRST_DAY_RETENTION_HOURS_OFFSET hours of the first launch) is reported once as
    // "retention_<day>" straight to AppsFlyer when it is a retention milestone.
    void CheckRetentionEvents(bool isEnteredBackground);

    // ---- offline reward ----

    // Once per day of the year: on another day than the last claim's (the years are not
    // compared), opens the offline-reward dialog with the reward for the time since that
    // claim; a first launch only starts the clock. `onClose` (may be empty) runs exactly
    // once, at once or when the dialog has closed. The claim adds the gems and stores now
    // as the claim date; a close without a claim leaves both.
    void CheckOfflineReward(std::function<void()> onClose);
    // The gems for an absence of `absence`: the settings' minimum up to their minimum
    // seconds, rising linearly to their maximum at their maximum seconds, halves rounded to
    // the even neighbour. A negative absence (a clock set back) gives the minimum; settings
    // whose maximum seconds are not above the minimum give the minimum below the maximum
    // seconds and the maximum from there on, with a development warning.
    static int GetOfflineRewardValue(Engine::TimeSpan absence);
    // Opens the offline-reward dialog with the reward, the claim (called with the gems paid)
    // and the handler run when it has closed; the dialog's scene registers it.
    using OfflineRewardDialogOpener =
        std::function<void(int rewardValue, std::function<void(int)> onClaim, std::function<void()> onClosed)>;
    static void SetOfflineRewardDialogOpener(OfflineRewardDialogOpener opener);

    // ---- analytics: the one door ----

    // The event with its parameters (in order) to the engine's analytics, then Firebase.
    void SendAnalytics(const std::string& key, const AnalyticsParameters& values);
    // The event without parameters to the engine's analytics, then Firebase.
    void SendAnalytics(const std::string& key);
    // With parameters, or without them when `values` is null.
    void SendAnalytics(const std::string& key, const AnalyticsParameters* values);
    // A parameterless event to the back-ends of `flags`, in the order engine, Firebase,
    // AppsFlyer, Facebook (Tenjin and Tapjoy have none); an empty name sends nothing.
    void SendSimpleEvent(const std::string& eventName, AnalyticsType flags);

    // ---- events ----

    // Raised with the new total each time GemsCount is set.
    static Engine::Event<int>& GemsCountUpdate();
    // Raised with every event that left the analytics door, after its back-ends had it.
    static Engine::Event<const AnalyticsEvent&>& OnAnalyticsSent();
    // A match's completion, with its time in seconds and its number of drags, which the
    // manager follows while enabled; the sphere raises it as SphereObject::OnTargetAchieved.
    static Engine::Event<float, int>& MatchTargetAchieved();

protected:
    // Registers the manager, starts a server-time check and sets the first-launch dates
    // when either is missing.
    void Awake() override;
    // Follows the app's background changes (retention check, total play time) and the
    // sphere's completion while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The play-time step with the frame's scaled time.
    void Update() override;
    // Writes the preference store when the app pauses.
    void OnApplicationPause(bool paused) override;
    // Starts a new server-time check on each focus gain.
    void OnApplicationFocus(bool focused) override;
    // Logs QUIT_LOG_LINE and writes the preference store.
    void OnApplicationQuit() override;

private:
    void StartServerTimeCheck();
    // Sets "total_sec_in_game" when the app went to the background.
    void ReportTotalSecondsInGame(bool isEnteredBackground);
    void SetUserProperty(const char* name, const std::string& value);
    void Record(const std::string& name, const AnalyticsParameters* parameters, AnalyticsType backEnds);

    int counterForAnnouncer = COUNTER_FOR_ANNOUNCER_START;
    // -1 until counted; kept for the run.
    mutable int tutorialGamesCount = -1;
    int easyMatchCount = 1;
    TimeState currentTimeState = TimeState::Normal;
    Engine::TimeSpan cheatedTime;
    ::TimeChecker timeChecker;
    int matchPerSession = 0;
    PlayTimeCounter playTime;
    // The whole minutes of the running total the last play-time step handed on (-1: none).
    int playMinutes = -1;
};
