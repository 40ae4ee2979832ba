// The statistics service: the player's counters and dates, each kept in one stored
// preference, the pacing rules that hang on them (play time, the success of a match, the
// hard-mode decision), and the one door of analytics. The desktop build has no analytics
// back-end: every event is kept as a record that listeners (tests, the development log) read.
#pragma once

#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "progress/AnalyticsEvent.h"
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
    static constexpr const char* MINUTES_IN_GAME_KEY = "minutes_in_game";
    static constexpr const char* SECONDS_IN_GAME_KEY = "sec_in_game";
    static constexpr const char* MATCH_COUNT_KEY = "match_count";
    static constexpr const char* SESSIONS_COUNT_KEY = "sessions_count_key";
    static constexpr const char* SKIP_COUNT_KEY = "skip_count";
    static constexpr const char* LAST_CURRENT_DATE_KEY = "last_current_date";
    static constexpr const char* MISSIONS_COMPLETED_COUNT_KEY = "mission_completed_count";
    static constexpr const char* LAST_REAL_UTC_DATE_KEY = "last_real_utc_date";
    // A device clock more than this many minutes ahead of the time service counts as cheated.
    static constexpr int USER_TIME_IN_MINUTES_OFFSET = 5;
    // Tutorial records the catalogue holds when it has not said otherwise: one per tutorial
    // stage of the sphere (horizontal, vertical and diagonal drags).
    static constexpr int DEFAULT_TUTORIAL_ARTWORKS_COUNT = 3;

    // ---- stored counters ----

    // The player's gems; setting stores, then raises GemsCountUpdate with the value.
    int GemsCount() const;
    void SetGemsCount(int value);
    // Hints in stock. Never stored below 0.
    int HintsCount() const;
    void SetHintsCount(int value);
    // The first hint of the game is still free (default true).
    bool IsFreeFirstHintAvailable() const;
    void SetIsFreeFirstHintAvailable(bool value);
    // Hints used in total.
    int HintsUsed() const;
    void SetHintsUsed(int value);
    // Matches finished since the last successful one.
    int UnSeccessfullMatchCount() const;
    void SetUnSeccessfullMatchCount(int value);
    // When the last successful match finished (MinValue: never).
    Engine::DateTime LastSeccessFullGameDate() const;
    void SetLastSeccessFullGameDate(Engine::DateTime value);
    // Artworks the player has completed by their own play; 0, 1 and 2 are the sphere's
    // tutorial stages. The setter ignores values not above the stored one.
    int ArtworksCompleteCount() const;
    void SetArtworksCompleteCount(int value);
    // Every finished match, completed or skipped.
    int ArtworksCompletedGlobally() const;
    void SetArtworksCompletedGlobally(int value);
    // Presses of the match screen's back key.
    int BackButtonPressedCount() const;
    void SetBackButtonPressedCount(int value);
    // Whole minutes of play; only grows; each stored raise counts the time-in-game
    // achievement once.
    int MinutesInGame() const;
    void SetMinutesInGame(int value);
    // Seconds of play in total; only grows; a stored raise also sets MinutesInGame.
    float SecondsInGame() const;
    void SetSecondsInGame(float value);
    // Matches started; setting also counts the matches of this run and sends the
    // "matches_count_" milestones.
    int MatchCount() const;
    void SetMatchCount(int value);
    // Sessions started; setting sends the "sessions_count_" milestones.
    int SessionsCount() const;
    void SetSessionsCount(int value);
    // Skipped matches.
    int SkipCount() const;
    void SetSkipCount(int value);
    // The last start-up's local date and time (default the smallest date); the catalogue
    // reads and sets it at each start-up.
    Engine::DateTime LastCurrentDate() const;
    void SetLastCurrentDate(Engine::DateTime value);
    // When the player last opened a rewarded video ("last_video_watch_time"; default the
    // smallest date).
    Engine::DateTime LastVideoWatchTime() const;
    void SetLastVideoWatchTime(Engine::DateTime value);

    // Achievement levels reached.
    int MissionsCompletedCount() const;
    void SetMissionsCompletedCount(int value);
    // The corrected UTC time of the last server-time check (default the smallest date).
    Engine::DateTime LastRealUtcDate() const;
    void SetLastRealUtcDate(Engine::DateTime value);

    // ---- the server-time check's findings (memory only) ----

    TimeState CurrentTimeState() const { return currentTimeState; }
    void SetCurrentTimeState(TimeState value);
    // The device clock's lead over the time service; setting it sets CurrentTimeState:
    // Cheated above USER_TIME_IN_MINUTES_OFFSET minutes, else Normal.
    Engine::TimeSpan CheatedTime() const { return cheatedTime; }
    void SetCheatedTime(Engine::TimeSpan value);
    // The server-time check the manager owns.
    ::TimeChecker& TimeChecker() { return timeChecker; }

    // ---- computed ----

    // HintsCount above 0.
    bool IsHintAvailable() const { return HintsCount() > 0; }
    // ArtworksCompletedGlobally + 1: the number of the match being played.
    int MatchNumber() const { return ArtworksCompletedGlobally() + 1; }
    // ArtworksCompleteCount is at least the number of tutorial records of the catalogue.
    bool IsTutorialComplete() const;
    // The catalogue's count of tutorial records, handed over when it loads.
    int TutorialArtworksCount() const { return _tutorialArtworksCount; }
    void SetTutorialArtworksCount(int count) { _tutorialArtworksCount = count < 0 ? 0 : count; }
    // The local clock: every "now" of the pacing rules.
    Engine::DateTime CurrentDateTime() const;
    // More minutes than SphereSettings::MinutesToResetFirstMatch have passed since the last
    // successful match (true when there was none).
    bool IsNeedSuccessfulMatchByDate() const;
    // The hard-mode decision of a match start: the first decision of every run and every
    // decision of a run of easy matches answer false; a failed decision starts a new run of
    // SphereSettings::GetEasyMatchCount easy matches. Reading it can change that run.
    bool IsHardModeAvailable();
    // Matches started since the process started.
    int MatchPerSession() const { return matchPerSession; }

    // ---- analytics ----

    // Sends the event with its parameters (in order) to the game's analytics back-ends.
    void SendAnalytics(const std::string& key, AnalyticsParameters values);
    // Sends the event without parameters.
    void SendAnalytics(const std::string& key);
    // Sends a parameterless event to the back-ends of `flags`; an empty name sends nothing.
    void SendSimpleEvent(const std::string& eventName, AnalyticsType flags);

    // ---- events ----

    // Raised with the new total each time GemsCount is set.
    static Engine::Event<int>& GemsCountUpdate();
    // Raised with every event that leaves the analytics door (the record of the desktop
    // build's no-op senders).
    static Engine::Event<const AnalyticsEvent&>& OnAnalyticsSent();
    // A match's completion, with its time in seconds and its number of drags, which the
    // manager follows while enabled; the sphere raises it as SphereObject::OnTargetAchieved.
    static Engine::Event<float, int>& MatchTargetAchieved();

    // The success rule of a match (the sphere's completion): a completion time strictly
    // below SphereSettings::TimeToSuccessfulComplete stores now as the last successful match
    // and clears the unsuccessful count; otherwise that count grows by one.
    void OnTargetAchieved(float completeTime, int swipeCount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The play-time step: SecondsInGame grows by the frame's scaled time.
    void Update() override;

private:
    void Send(AnalyticsEvent event);

    int _tutorialArtworksCount = DEFAULT_TUTORIAL_ARTWORKS_COUNT;
    int easyMatchCount = 1;
    TimeState currentTimeState = TimeState::Normal;
    Engine::TimeSpan cheatedTime;
    ::TimeChecker timeChecker;
    int matchPerSession = 0;
};
