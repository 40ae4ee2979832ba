#include "progress/StatisticsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/Time.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/SphereSettings.h"

namespace {

struct StatisticsEvents {
    Engine::Event<int> gemsCountUpdate;
    Engine::Event<const AnalyticsEvent&> analyticsSent;
    Engine::Event<float, int> matchTargetAchieved;
};
StatisticsEvents& Events() { return Engine::ServiceState<StatisticsEvents>(); }

constexpr std::array<int, 8> MATCHES_COUNT_EVENT_NUMBERS{1, 3, 7, 15, 30, 60, 80, 100};
constexpr std::array<int, 5> SESSIONS_COUNT_EVENT_NUMBERS{3, 10, 15, 20, 30};

template <std::size_t N>
bool Contains(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// ---- stored counters ------------------------------------------------------------------

int StatisticsManager::GemsCount() const { return CustomPlayerPrefs::GetInt(GEMS_COUNT_KEY, 0); }

void StatisticsManager::SetGemsCount(int value) {
    CustomPlayerPrefs::SetInt(GEMS_COUNT_KEY, value);
    Events().gemsCountUpdate.Invoke(value);
}

int StatisticsManager::HintsCount() const { return CustomPlayerPrefs::GetInt(HINTS_COUNT_KEY, 0); }

void StatisticsManager::SetHintsCount(int value) { CustomPlayerPrefs::SetInt(HINTS_COUNT_KEY, std::max(0, value)); }

bool StatisticsManager::IsFreeFirstHintAvailable() const { return CustomPlayerPrefs::GetBool(FREE_FIRST_HINT_KEY, true); }

void StatisticsManager::SetIsFreeFirstHintAvailable(bool value) { CustomPlayerPrefs::SetBool(FREE_FIRST_HINT_KEY, value); }

int StatisticsManager::HintsUsed() const { return CustomPlayerPrefs::GetInt(HINTS_USED_KEY, 0); }

void StatisticsManager::SetHintsUsed(int value) { CustomPlayerPrefs::SetInt(HINTS_USED_KEY, value); }

int StatisticsManager::UnSeccessfullMatchCount() const { return CustomPlayerPrefs::GetInt(UNSUCCESSFUL_MATCH_COUNT_KEY, 0); }

void StatisticsManager::SetUnSeccessfullMatchCount(int value) { CustomPlayerPrefs::SetInt(UNSUCCESSFUL_MATCH_COUNT_KEY, value); }

Engine::DateTime StatisticsManager::LastSeccessFullGameDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_SUCCESSFUL_GAME_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastSeccessFullGameDate(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(LAST_SUCCESSFUL_GAME_DATE_KEY, value);
}

int StatisticsManager::ArtworksCompleteCount() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETE_COUNT_KEY, 0); }

void StatisticsManager::SetArtworksCompleteCount(int value) {
    if (value <= ArtworksCompleteCount()) return;
    CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETE_COUNT_KEY, value);
}

int StatisticsManager::ArtworksCompletedGlobally() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETED_GLOBALLY_KEY, 0); }

void StatisticsManager::SetArtworksCompletedGlobally(int value) { CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETED_GLOBALLY_KEY, value); }

int StatisticsManager::BackButtonPressedCount() const { return CustomPlayerPrefs::GetInt(BACK_BUTTON_PRESSED_COUNT_KEY, 0); }

void StatisticsManager::SetBackButtonPressedCount(int value) { CustomPlayerPrefs::SetInt(BACK_BUTTON_PRESSED_COUNT_KEY, value); }

int StatisticsManager::MinutesInGame() const { return CustomPlayerPrefs::GetInt(MINUTES_IN_GAME_KEY, 0); }

void StatisticsManager::SetMinutesInGame(int value) {
    if (value <= MinutesInGame()) return;
    CustomPlayerPrefs::SetInt(MINUTES_IN_GAME_KEY, value);
    if (AchievementsManager* achievements = AchievementsManager::Instance()) achievements->IncreaseAchievement(AchievementType::TimeInGame);
}

float StatisticsManager::SecondsInGame() const { return CustomPlayerPrefs::GetFloat(SECONDS_IN_GAME_KEY, 0.0f); }

void StatisticsManager::SetSecondsInGame(float value) {
    if (!(value > SecondsInGame())) return;
    CustomPlayerPrefs::SetFloat(SECONDS_IN_GAME_KEY, value);
    // Whole minutes, halves rounded to the even neighbour (60.0 s gives 0, 60.5 s gives 1).
    SetMinutesInGame(static_cast<int>(std::nearbyint(value / 60.0f - 0.5f)));
}

int StatisticsManager::MatchCount() const { return CustomPlayerPrefs::GetInt(MATCH_COUNT_KEY, 0); }

void StatisticsManager::SetMatchCount(int value) {
    ++matchPerSession;
    CustomPlayerPrefs::SetInt(MATCH_COUNT_KEY, value);
    if (Contains(MATCHES_COUNT_EVENT_NUMBERS, value))
        SendSimpleEvent("matches_count_" + std::to_string(value), AnalyticsType::DefaultAd);
}

int StatisticsManager::SessionsCount() const { return CustomPlayerPrefs::GetInt(SESSIONS_COUNT_KEY, 0); }

void StatisticsManager::SetSessionsCount(int value) {
    CustomPlayerPrefs::SetInt(SESSIONS_COUNT_KEY, value);
    if (Contains(SESSIONS_COUNT_EVENT_NUMBERS, value))
        SendSimpleEvent("sessions_count_" + std::to_string(value), AnalyticsType::AppsFlyer);
}

int StatisticsManager::SkipCount() const { return CustomPlayerPrefs::GetInt(SKIP_COUNT_KEY, 0); }

void StatisticsManager::SetSkipCount(int value) { CustomPlayerPrefs::SetInt(SKIP_COUNT_KEY, value); }

Engine::DateTime StatisticsManager::LastCurrentDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_CURRENT_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastCurrentDate(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(LAST_CURRENT_DATE_KEY, value); }

Engine::DateTime StatisticsManager::LastVideoWatchTime() const {
    return CustomPlayerPrefs::GetDateTime("last_video_watch_time", Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastVideoWatchTime(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime("last_video_watch_time", value);
}

int StatisticsManager::MissionsCompletedCount() const { return CustomPlayerPrefs::GetInt(MISSIONS_COMPLETED_COUNT_KEY, 0); }

void StatisticsManager::SetMissionsCompletedCount(int value) { CustomPlayerPrefs::SetInt(MISSIONS_COMPLETED_COUNT_KEY, value); }

Engine::DateTime StatisticsManager::LastRealUtcDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_REAL_UTC_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastRealUtcDate(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(LAST_REAL_UTC_DATE_KEY, value); }

// ---- the server-time check's findings ------------------------------------------------

void StatisticsManager::SetCurrentTimeState(TimeState value) {
    currentTimeState = value;
    // Marks the player in analytics; nothing ever takes the mark back.
    if (value == TimeState::Cheated)
        QKFirebaseManager::SetUserProperty(TimeChecker::CHEATERS_USER_PROPERTY, TimeChecker::CHEATERS_USER_PROPERTY_VALUE);
}

void StatisticsManager::SetCheatedTime(Engine::TimeSpan value) {
    cheatedTime = value;
    SetCurrentTimeState(value.TotalMinutes() > USER_TIME_IN_MINUTES_OFFSET ? TimeState::Cheated : TimeState::Normal);
}

// ---- computed -------------------------------------------------------------------------

bool StatisticsManager::IsTutorialComplete() const { return ArtworksCompleteCount() >= _tutorialArtworksCount; }

Engine::DateTime StatisticsManager::CurrentDateTime() const { return Engine::DateTime::Now(); }

bool StatisticsManager::IsNeedSuccessfulMatchByDate() const {
    const Engine::DateTime last = LastSeccessFullGameDate();
    if (last == Engine::DateTime::MinValue()) return true;
    return (CurrentDateTime() - last).TotalMinutes() > SphereSettings::Instance()->MinutesToResetFirstMatch();
}

bool StatisticsManager::IsHardModeAvailable() {
    if (easyMatchCount != 0) {
        --easyMatchCount;
        return false;
    }
    const SphereSettings* settings = SphereSettings::Instance();
    const bool noFailure = UnSeccessfullMatchCount() == 0;
    const bool enough = ArtworksCompleteCount() > settings->ArtworksCountBeforeHardDifficulty();
    const bool stale = IsNeedSuccessfulMatchByDate();
    if (matchPerSession == 0) return false;
    if (noFailure && enough && !stale) return true;
    easyMatchCount = settings->GetEasyMatchCount();
    return false;
}

// ---- analytics ------------------------------------------------------------------------

void StatisticsManager::SendAnalytics(const std::string& key, AnalyticsParameters values) {
    Send(AnalyticsEvent{key, std::move(values), AnalyticsType::DefaultGame});
}

void StatisticsManager::SendAnalytics(const std::string& key) {
    Send(AnalyticsEvent{key, std::nullopt, AnalyticsType::DefaultGame});
}

void StatisticsManager::SendSimpleEvent(const std::string& eventName, AnalyticsType flags) {
    if (eventName.empty()) return;
    Send(AnalyticsEvent{eventName, std::nullopt, flags});
}

void StatisticsManager::Send(AnalyticsEvent event) {
    // No back-end is linked into this build; development builds log the name.
    CustomDebug::LogFormat("Analytics: {0}", event.name);
    Events().analyticsSent.Invoke(event);
}

Engine::Event<int>& StatisticsManager::GemsCountUpdate() { return Events().gemsCountUpdate; }

Engine::Event<const AnalyticsEvent&>& StatisticsManager::OnAnalyticsSent() { return Events().analyticsSent; }

Engine::Event<float, int>& StatisticsManager::MatchTargetAchieved() { return Events().matchTargetAchieved; }

// ---- the success rule and the play time -------------------------------------------------

void StatisticsManager::OnTargetAchieved(float completeTime, int /*swipeCount*/) {
    if (completeTime < SphereSettings::Instance()->TimeToSuccessfulComplete()) {
        SetLastSeccessFullGameDate(CurrentDateTime());
        SetUnSeccessfullMatchCount(0);
    } else {
        SetUnSeccessfullMatchCount(UnSeccessfullMatchCount() + 1);
    }
}

void StatisticsManager::OnEnable() {
    MatchTargetAchieved().Add(Engine::Delegate<void(float, int)>(this, &StatisticsManager::OnTargetAchieved));
}

void StatisticsManager::OnDisable() {
    MatchTargetAchieved().Remove(Engine::Delegate<void(float, int)>(this, &StatisticsManager::OnTargetAchieved));
}

void StatisticsManager::Update() { SetSecondsInGame(SecondsInGame() + Engine::Time::DeltaTime()); }
