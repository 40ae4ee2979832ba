/*
 * Keeps the player's counters and dates in CustomPlayerPrefs and sends the game's analytics.
 * Several setters also mirror the new value to Firebase as a user property or send a milestone
 * event. Events go out through SendAnalytics or SendSimpleEvent, whose SDK calls pass through
 * CallBackEnd, and end in Record for listeners. Finished matches feed the success rule, whose
 * result IsHardModeAvailable reads. Update adds play time each frame, while moves to and from the
 * background trigger the play time and retention reports. The events live in the runtime's service
 * state, not in the component.
 */
#include "progress/StatisticsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "common/helpers/CustomDebug.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/Time.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "progress/AnalyticsKeys.h"
#include "progress/GameSettings.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/SphereSettings.h"

namespace {

// The back-ends of the door, for the warning about one that cannot be reached.
enum class BackEnd { Firebase, AppsFlyer, Facebook, Count };

// Indexed by the BackEnd value, so the names must keep the order of the enum, and a new back-end
// needs a name here.
constexpr const char* BACK_END_NAMES[] = {"Firebase", "AppsFlyer", "Facebook"};

struct StatisticsState {
    Engine::Event<int> gemsCountUpdate;
    Engine::Event<const AnalyticsEvent&> analyticsSent;
    Engine::Event<float, int> matchTargetAchieved;
    // One warning per back-end and run when its Java side cannot be reached.
    bool backEndWarned[static_cast<int>(BackEnd::Count)] = {};
};
StatisticsState& State() { return Engine::ServiceState<StatisticsState>(); }

// Hands one call to a back-end wrapper. An analytics back-end that the Java side cannot
// reach (no SDK class, a Java error) never stops the game: the call is dropped, and a
// development build says so once per back-end.
template <class F>
void CallBackEnd(BackEnd backEnd, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const Engine::AndroidJavaException& error) {
        bool& warned = State().backEndWarned[static_cast<int>(backEnd)];
        if (warned) return;
        warned = true;
        CustomDebug::LogWarning(std::string("StatisticsManager: ") + BACK_END_NAMES[static_cast<int>(backEnd)] +
                                " did not take analytics: " + error.what());
    }
}

bool HasFlag(AnalyticsType flags, AnalyticsType flag) { return (static_cast<int>(flags) & static_cast<int>(flag)) != 0; }

} // namespace

// ---- stored counters ------------------------------------------------------------------

int StatisticsManager::GemsCount() const { return CustomPlayerPrefs::GetInt(GEMS_COUNT_KEY, 0); }

void StatisticsManager::SetGemsCount(int value) {
    CustomPlayerPrefs::SetInt(GEMS_COUNT_KEY, value);
    // Raised after the store, so a listener that calls GemsCount reads the new value. It is raised
    // even when the value did not change.
    State().gemsCountUpdate.Invoke(value);
}

int StatisticsManager::HintsCount() const { return CustomPlayerPrefs::GetInt(HINTS_COUNT_KEY, 0); }

// Held at zero or above: taking a hint from an empty stock leaves 0.
void StatisticsManager::SetHintsCount(int value) { CustomPlayerPrefs::SetInt(HINTS_COUNT_KEY, std::max(0, value)); }

bool StatisticsManager::IsFreeFirstHintAvailable() const { return CustomPlayerPrefs::GetBool(FREE_FIRST_HINT_KEY, true); }

void StatisticsManager::SetIsFreeFirstHintAvailable(bool value) { CustomPlayerPrefs::SetBool(FREE_FIRST_HINT_KEY, value); }

int StatisticsManager::HintsUsed() const { return CustomPlayerPrefs::GetInt(HINTS_USED_KEY, 0); }

void StatisticsManager::SetHintsUsed(int value) {
    CustomPlayerPrefs::SetInt(HINTS_USED_KEY, value);
    SetUserProperty(UserProperties::HINTS_USED, std::to_string(value));
}

int StatisticsManager::UnSeccessfullMatchCount() const { return CustomPlayerPrefs::GetInt(UNSUCCESSFUL_MATCH_COUNT_KEY, 0); }

void StatisticsManager::SetUnSeccessfullMatchCount(int value) { CustomPlayerPrefs::SetInt(UNSUCCESSFUL_MATCH_COUNT_KEY, value); }

Engine::DateTime StatisticsManager::LastSeccessFullGameDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_SUCCESSFUL_GAME_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastSeccessFullGameDate(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(LAST_SUCCESSFUL_GAME_DATE_KEY, value);
}

int StatisticsManager::ArtworksCompleteCount() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETE_COUNT_KEY, 0); }

// The count only rises. With 5 stored, writing 4 or 5 stores nothing and sends no user property; 6
// does both.
void StatisticsManager::SetArtworksCompleteCount(int value) {
    if (value <= ArtworksCompleteCount()) return;
    CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETE_COUNT_KEY, value);
    SetUserProperty(UserProperties::FINISH_COUNT, std::to_string(value));
}

int StatisticsManager::ArtworksCompletedGlobally() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETED_GLOBALLY_KEY, 0); }

void StatisticsManager::SetArtworksCompletedGlobally(int value) { CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETED_GLOBALLY_KEY, value); }

int StatisticsManager::BackButtonPressedCount() const { return CustomPlayerPrefs::GetInt(BACK_BUTTON_PRESSED_COUNT_KEY, 0); }

void StatisticsManager::SetBackButtonPressedCount(int value) { CustomPlayerPrefs::SetInt(BACK_BUTTON_PRESSED_COUNT_KEY, value); }

int StatisticsManager::LastShownInAlbumArtworkNumber() const {
    return CustomPlayerPrefs::GetInt(LAST_SHOWN_IN_ALBUM_ARTWORK_NUMBER_KEY, 0);
}

void StatisticsManager::SetLastShownInAlbumArtworkNumber(int value) {
    CustomPlayerPrefs::SetInt(LAST_SHOWN_IN_ALBUM_ARTWORK_NUMBER_KEY, value);
}

Engine::DateTime StatisticsManager::LastVideoWatchTime() const {
    return CustomPlayerPrefs::GetDateTime(LAST_VIDEO_WATCH_TIME_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastVideoWatchTime(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(LAST_VIDEO_WATCH_TIME_KEY, value); }

int StatisticsManager::MissionsCompletedCount() const { return CustomPlayerPrefs::GetInt(MISSIONS_COMPLETED_COUNT_KEY, 0); }

void StatisticsManager::SetMissionsCompletedCount(int value) {
    CustomPlayerPrefs::SetInt(MISSIONS_COMPLETED_COUNT_KEY, value);
    SetUserProperty(UserProperties::MISSIONS_COMPLETED_COUNT, std::to_string(value));
}

// The default of -1 keeps "nothing stored yet" apart from the index 0.
int StatisticsManager::CurrentLanguageIndex() const { return CustomPlayerPrefs::GetInt(CURRENT_LANGUAGE_INDEX_KEY, -1); }

void StatisticsManager::SetCurrentLanguageIndex(int value) { CustomPlayerPrefs::SetInt(CURRENT_LANGUAGE_INDEX_KEY, value); }

// With nothing stored the answer is the current time, which moves on with each call;
// CheckOfflineReward therefore stores a first date before it reads this.
Engine::DateTime StatisticsManager::LastOfflineRewardClaimDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_OFFLINE_REWARD_CLAIM_DATE_KEY, CurrentDateTime());
}

void StatisticsManager::SetLastOfflineRewardClaimDate(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(LAST_OFFLINE_REWARD_CLAIM_DATE_KEY, value);
}

int StatisticsManager::MinutesInGame() const { return CustomPlayerPrefs::GetInt(MINUTES_IN_GAME_KEY, 0); }

// Only a higher value is taken. Each accepted write counts once for the achievement, so a jump
// from 3 to 10 minutes also makes a single IncreaseAchievement call.
void StatisticsManager::SetMinutesInGame(int value) {
    if (value <= MinutesInGame()) return;
    CustomPlayerPrefs::SetInt(MINUTES_IN_GAME_KEY, value);
    if (AchievementsManager* achievements = AchievementsManager::Instance()) achievements->IncreaseAchievement(AchievementType::TimeInGame);
}

namespace {
// Whole minutes of `seconds`, halves rounded to the even neighbour.
int WholeMinutes(double seconds) { return static_cast<int>(std::nearbyint(seconds / 60.0 - 0.5)); }
} // namespace

float StatisticsManager::SecondsInGame() const { return CustomPlayerPrefs::GetFloat(SECONDS_IN_GAME_KEY, 0.0f); }

void StatisticsManager::SetSecondsInGame(float value) {
    // Written as a negated greater-than so that NaN, for which the comparison is false, is refused
    // along with equal and lower values.
    if (!(value > SecondsInGame())) return;
    CustomPlayerPrefs::SetFloat(SECONDS_IN_GAME_KEY, value);
    playTime.Set(value);
    // WholeMinutes subtracts a half and rounds: 90 s gives 1.5 - 0.5 = 1, and 119 s gives about
    // 1.48, so 1. Exactly on a minute the tie goes to the even number: 60 s gives 0.5 and so 0,
    // 120 s gives 1.5 and so 2.
    SetMinutesInGame(WholeMinutes(value));
}

void StatisticsManager::AddPlayTime(float deltaSeconds) {
    const float stored = SecondsInGame();
    const double total = playTime.Advance(stored, deltaSeconds);
    const float value = static_cast<float>(total);
    // At 600000 s, stored floats lie 0.0625 s apart. A frame of 1/60 s adds about 0.0167, which
    // rounds back to the stored value and writes nothing; after a second frame the 0.0333 is past
    // half a step, and the next float up is stored. The running total keeps the fraction
    // meanwhile.
    if (value > stored) CustomPlayerPrefs::SetFloat(SECONDS_IN_GAME_KEY, value);
    // From the running total (a large stored float moves in steps of several frames), and
    // only when the whole minute changed: most frames touch no other preference.
    const int minutes = WholeMinutes(total);
    if (minutes == playMinutes) return;
    playMinutes = minutes;
    SetMinutesInGame(minutes);
}

int StatisticsManager::MatchCount() const { return CustomPlayerPrefs::GetInt(MATCH_COUNT_KEY, 0); }

void StatisticsManager::SetMatchCount(int value) {
    // Every call counts as one match of this session, whatever the value; IsHardModeAvailable
    // reads the counter to spot a session's first match.
    ++matchPerSession;
    CustomPlayerPrefs::SetInt(MATCH_COUNT_KEY, value);
    if (AnalyticsKeys::Contains(AnalyticsKeys::UA::MATCHES_COUNT_EVENT_NUMBERS, value))
        SendSimpleEvent(AnalyticsKeys::UA::MATCHES_COUNT_PREFIX + std::to_string(value), AnalyticsType::DefaultAd);
    SetUserProperty(UserProperties::MATCHES_COUNT, std::to_string(value));
}

int StatisticsManager::SessionsCount() const { return CustomPlayerPrefs::GetInt(SESSIONS_COUNT_KEY, 0); }

void StatisticsManager::SetSessionsCount(int value) {
    CustomPlayerPrefs::SetInt(SESSIONS_COUNT_KEY, value);
    if (AnalyticsKeys::Contains(AnalyticsKeys::UA::SESSIONS_COUNT_EVENT_NUMBERS, value))
        SendSimpleEvent(AnalyticsKeys::UA::SESSIONS_COUNT_PREFIX + std::to_string(value), AnalyticsType::AppsFlyer);
    SetUserProperty(UserProperties::SESSIONS_COUNT, std::to_string(value));
}

int StatisticsManager::SkipCount() const { return CustomPlayerPrefs::GetInt(SKIP_COUNT_KEY, 0); }

void StatisticsManager::SetSkipCount(int value) {
    CustomPlayerPrefs::SetInt(SKIP_COUNT_KEY, value);
    SetUserProperty(UserProperties::SKIP_COUNT, std::to_string(value));
}

Engine::DateTime StatisticsManager::FirstLaunchTime() const {
    return CustomPlayerPrefs::GetDateTime(FIRST_LAUNCH_TIME_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetFirstLaunchTime(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(FIRST_LAUNCH_TIME_KEY, value); }

Engine::DateTime StatisticsManager::FirstLaunchExactTime() const {
    return CustomPlayerPrefs::GetDateTime(FIRST_LAUNCH_EXACT_TIME_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetFirstLaunchExactTime(Engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(FIRST_LAUNCH_EXACT_TIME_KEY, value);
}

int StatisticsManager::LastSendedRetentionDay() const { return CustomPlayerPrefs::GetInt(LAST_SENDED_RETENTION_DAY_KEY, 0); }

void StatisticsManager::SetLastSendedRetentionDay(int value) { CustomPlayerPrefs::SetInt(LAST_SENDED_RETENTION_DAY_KEY, value); }

std::string StatisticsManager::LastApplicationVersion() const { return CustomPlayerPrefs::GetString(LAST_APPLICATION_VERSION_KEY, ""); }

void StatisticsManager::SetLastApplicationVersion(const std::string& value) {
    CustomPlayerPrefs::SetString(LAST_APPLICATION_VERSION_KEY, value);
}

Engine::DateTime StatisticsManager::LastCurrentDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_CURRENT_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastCurrentDate(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(LAST_CURRENT_DATE_KEY, value); }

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
    // A deviation equal to the offset is still Normal; only one above it marks the player.
    SetCurrentTimeState(value.TotalMinutes() > USER_TIME_IN_MINUTES_OFFSET ? TimeState::Cheated : TimeState::Normal);
}

// ---- computed -------------------------------------------------------------------------

int StatisticsManager::TutorialGamesCount() const {
    // A negative value means not counted yet. The first count taken from a library is kept, so
    // later changes to its tutorial list are not seen.
    if (tutorialGamesCount >= 0) return tutorialGamesCount;
    const ArtworksLibrary* library = ArtworksLibrary::Instance();
    // The default is returned but not kept, so a later call counts the real list once the library
    // exists.
    if (!library) return DEFAULT_TUTORIAL_ARTWORKS_COUNT;
    tutorialGamesCount = static_cast<int>(library->TutorialDatas().size());
    return tutorialGamesCount;
}

bool StatisticsManager::IsTutorialComplete() const { return ArtworksCompleteCount() >= TutorialGamesCount(); }

Engine::DateTime StatisticsManager::CurrentDateTime() const { return TimeChecker::CurrentTime(); }

bool StatisticsManager::IsNeedSuccessfulMatchByDate() const {
    const Engine::DateTime last = LastSeccessFullGameDate();
    if (last == Engine::DateTime::MinValue()) return true;
    return (CurrentDateTime() - last).TotalMinutes() > SphereSettings::Instance()->MinutesToResetFirstMatch();
}

// Not a pure query: while an easy run is on, each call uses up one of its matches. Hard mode needs
// no failure since the last success, more finished artworks than the setting and a recent success;
// if one is missing, a new easy run starts. With GetEasyMatchCount giving 3, this call and the
// next three answer false, and the one after that judges afresh.
bool StatisticsManager::IsHardModeAvailable() {
    if (easyMatchCount != 0) {
        --easyMatchCount;
        return false;
    }
    const SphereSettings* settings = SphereSettings::Instance();
    const bool noFailure = UnSeccessfullMatchCount() == 0;
    const bool enough = ArtworksCompleteCount() > settings->ArtworksCountBeforeHardDifficulty();
    const bool stale = IsNeedSuccessfulMatchByDate();
    // Before the session's first counted match the answer is false, and no easy run is started.
    if (matchPerSession == 0) return false;
    if (noFailure && enough && !stale) return true;
    easyMatchCount = settings->GetEasyMatchCount();
    return false;
}

// ---- retention ------------------------------------------------------------------------

void StatisticsManager::CheckRetentionEvents(bool isEnteredBackground) {
    // The background event passes true on leaving and false on returning; retention is judged on
    // the return.
    if (isEnteredBackground) return;
    const Engine::DateTime now = CurrentDateTime();
    // FirstLaunchTime holds a date without a time of day, so this counts calendar days: a first
    // start at 23:50 and a return at 00:10 give 1.
    const double days = std::floor((now.Date() - FirstLaunchTime()).TotalDays());
    // Clamped while still a double, because converting a number outside the int range is
    // undefined. A clock set back before the first launch gives 0.
    int day = static_cast<int>(std::clamp(days, 0.0, static_cast<double>(INT_MAX)));
    // The exact start time corrects the calendar count: while the hours since then are within the
    // offset, the day stays 0 even if midnight has passed.
    if ((now - FirstLaunchExactTime()).TotalHours() <= AnalyticsKeys::UA::FIRST_DAY_RETENTION_HOURS_OFFSET) day = 0;
    // Sends only for listed days, and not again for the day sent last, however often the player
    // returns on it.
    if (!AnalyticsKeys::Contains(AnalyticsKeys::UA::RETENTION_DAYS_EVENT_NUMBERS, day) || day == LastSendedRetentionDay()) return;
    SetLastSendedRetentionDay(day);
    const std::string name = AnalyticsKeys::UA::RETENTION_PREFIX + std::to_string(day);
    CallBackEnd(BackEnd::AppsFlyer, [&] { QKAppsflyerManager::LogEvent(name, std::nullopt); });
}

// ---- analytics ------------------------------------------------------------------------

void StatisticsManager::SendAnalytics(const std::string& key, const AnalyticsParameters& values) { SendAnalytics(key, &values); }

void StatisticsManager::SendAnalytics(const std::string& key) { SendAnalytics(key, nullptr); }

void StatisticsManager::SendAnalytics(const std::string& key, const AnalyticsParameters* values) {
    if (values) {
        Engine::Analytics::CustomEvent(key, *values);
        CallBackEnd(BackEnd::Firebase, [&] { QKFirebaseManager::LogEvent(key, *values); });
    } else {
        Engine::Analytics::CustomEvent(key);
        CallBackEnd(BackEnd::Firebase, [&] { QKFirebaseManager::LogEvent(key); });
    }
    Record(key, values, AnalyticsType::DefaultGame);
}

// Each flag picks one destination, and an empty name sends nothing. Record still gets the full
// flags, so a listener also sees the ones without a back-end.
void StatisticsManager::SendSimpleEvent(const std::string& eventName, AnalyticsType flags) {
    if (eventName.empty()) return;
    if (HasFlag(flags, AnalyticsType::Engine)) Engine::Analytics::CustomEvent(eventName);
    if (HasFlag(flags, AnalyticsType::Firebase)) CallBackEnd(BackEnd::Firebase, [&] { QKFirebaseManager::LogEvent(eventName); });
    if (HasFlag(flags, AnalyticsType::AppsFlyer))
        CallBackEnd(BackEnd::AppsFlyer, [&] { QKAppsflyerManager::LogEvent(eventName, std::nullopt); });
    if (HasFlag(flags, AnalyticsType::Facebook))
        CallBackEnd(BackEnd::Facebook, [&] { QKFacebookManager::LogEvent(eventName, 0.0, std::nullopt); });
    // Tenjin and Tapjoy have no back-end in this build.
    Record(eventName, nullptr, flags);
}

void StatisticsManager::Record(const std::string& name, const AnalyticsParameters* parameters, AnalyticsType backEnds) {
    CustomDebug::LogFormat("Analytics: {0}", name);
    Engine::Event<const AnalyticsEvent&>& sent = State().analyticsSent;
    // Returns before the event is built, so the parameters are copied only when someone listens.
    if (!sent.HasSubscribers()) return;
    AnalyticsEvent event{name, std::nullopt, backEnds};
    if (parameters) event.parameters = *parameters;
    sent.Invoke(event);
}

void StatisticsManager::SetUserProperty(const char* name, const std::string& value) {
    CallBackEnd(BackEnd::Firebase, [&] { QKFirebaseManager::SetUserProperty(name, value); });
}

Engine::Event<int>& StatisticsManager::GemsCountUpdate() { return State().gemsCountUpdate; }

Engine::Event<const AnalyticsEvent&>& StatisticsManager::OnAnalyticsSent() { return State().analyticsSent; }

Engine::Event<float, int>& StatisticsManager::MatchTargetAchieved() { return State().matchTargetAchieved; }

// ---- the success rule -------------------------------------------------------------------

void StatisticsManager::OnTargetAchieved(float completeTime, int /*swipeCount*/) {
    // Finishing in exactly the limit counts as a failure. A success stores the date and clears the
    // failures, while a failure only adds one; a single failure is enough for IsHardModeAvailable
    // to refuse hard mode until the next success.
    if (completeTime < SphereSettings::Instance()->TimeToSuccessfulComplete()) {
        SetLastSeccessFullGameDate(CurrentDateTime());
        SetUnSeccessfullMatchCount(0);
    } else {
        SetUnSeccessfullMatchCount(UnSeccessfullMatchCount() + 1);
    }
}

// ---- lifecycle --------------------------------------------------------------------------

void StatisticsManager::Awake() {
    SingletonSceneComponent<StatisticsManager>::Awake();
    StartServerTimeCheck();
    // If either date is missing, both are written again from one reading of the clock, so the day
    // and the exact time belong to the same moment.
    if (FirstLaunchTime() == Engine::DateTime::MinValue() || FirstLaunchExactTime() == Engine::DateTime::MinValue()) {
        const Engine::DateTime now = CurrentDateTime();
        SetFirstLaunchTime(now.Date());
        SetFirstLaunchExactTime(now);
    }
}

// OnDisable must remove each pair of object and method added here, because the events do not
// belong to the component and would go on calling it.
void StatisticsManager::OnEnable() {
    Engine::Event<bool>& background = QKApplicationStateRegister::OnApplicationEnteredBackground();
    background.Add(Engine::Delegate<void(bool)>(this, &StatisticsManager::CheckRetentionEvents));
    background.Add(Engine::Delegate<void(bool)>(this, &StatisticsManager::ReportTotalSecondsInGame));
    MatchTargetAchieved().Add(Engine::Delegate<void(float, int)>(this, &StatisticsManager::OnTargetAchieved));
}

void StatisticsManager::OnDisable() {
    Engine::Event<bool>& background = QKApplicationStateRegister::OnApplicationEnteredBackground();
    background.Remove(Engine::Delegate<void(bool)>(this, &StatisticsManager::CheckRetentionEvents));
    background.Remove(Engine::Delegate<void(bool)>(this, &StatisticsManager::ReportTotalSecondsInGame));
    MatchTargetAchieved().Remove(Engine::Delegate<void(float, int)>(this, &StatisticsManager::OnTargetAchieved));
}

void StatisticsManager::Update() { AddPlayTime(Engine::Time::DeltaTime()); }

void StatisticsManager::OnApplicationPause(bool paused) {
    // Android may end a paused app without a quit call, so the preferences are saved here as well
    // as in OnApplicationQuit.
    if (paused) CustomPlayerPrefs::Save();
}

void StatisticsManager::OnApplicationFocus(bool focused) {
    // The device clock can have changed while the game was out of focus, so the check runs again.
    if (focused) StartServerTimeCheck();
}

void StatisticsManager::OnApplicationQuit() {
    Engine::Debug::Log(QUIT_LOG_LINE);
    CustomPlayerPrefs::Save();
}

void StatisticsManager::StartServerTimeCheck() { StartCoroutine(TimeChecker().CheckServerTime({})); }

void StatisticsManager::ReportTotalSecondsInGame(bool isEnteredBackground) {
    // Takes the opposite half of the event from CheckRetentionEvents: the total is sent on
    // leaving, when the play time so far has been added up.
    if (!isEnteredBackground) return;
    SetUserProperty(UserProperties::TOTAL_SECONDS_IN_GAME, Engine::ToString(SecondsInGame()));
}

// ---- offline reward ----

namespace {
struct OfflineRewardDialogState {
    StatisticsManager::OfflineRewardDialogOpener opener;
};
OfflineRewardDialogState& OfflineRewardDialogs() { return Engine::ServiceState<OfflineRewardDialogState>(); }
} // namespace

void StatisticsManager::SetOfflineRewardDialogOpener(OfflineRewardDialogOpener opener) {
    OfflineRewardDialogs().opener = std::move(opener);
}

void StatisticsManager::CheckOfflineReward(std::function<void()> onClose) {
    const Engine::DateTime now = CurrentDateTime();
    // Without a stored date LastOfflineRewardClaimDate would keep answering the current time, and
    // no reward would ever fall due. Storing it now starts the first waiting period; this first
    // check itself offers nothing.
    if (!CustomPlayerPrefs::HasKey(LAST_OFFLINE_REWARD_CLAIM_DATE_KEY)) SetLastOfflineRewardClaimDate(now);
    const Engine::DateTime claimDate = LastOfflineRewardClaimDate();
    const OfflineRewardDialogOpener& open = OfflineRewardDialogs().opener;
    // Compares the day of the year, not the elapsed hours: a claim at 23:50 and a check at 00:10
    // the next day already open the dialog, for an absence of 1200 seconds.
    if (claimDate.DayOfYear() == now.DayOfYear() || !open) {
        if (!open && claimDate.DayOfYear() != now.DayOfYear())
            CustomDebug::LogWarning("StatisticsManager: no offline reward dialog is registered");
        if (onClose) onClose();
        return;
    }
    const int reward = GetOfflineRewardValue(now - claimDate);
    // The manager is looked up at the moment of the claim, not captured, as it may be gone by
    // then. The claim date moves only here: a dialog closed without a claim leaves the old date,
    // and the next check counts the absence from it.
    auto onClaim = [](int gems) {
        StatisticsManager* statistics = StatisticsManager::Instance();
        if (!statistics) return;
        statistics->SetGemsCount(statistics->GemsCount() + gems);
        statistics->SetLastOfflineRewardClaimDate(statistics->CurrentDateTime());
    };
    // Shared, because copying a std::function copies its target: all copies of the closing lambda
    // then see the same callback, and it runs once.
    auto closed = std::make_shared<std::function<void()>>(std::move(onClose));
    open(reward, onClaim, [closed] {
        if (!*closed) return;
        // Moved out and cleared before the call, so a second close, even one made from inside the
        // callback, finds it empty.
        auto once = std::move(*closed);
        *closed = nullptr;
        once();
    });
}

int StatisticsManager::GetOfflineRewardValue(Engine::TimeSpan absence) {
    const GameSettings* settings = GameSettings::Instance();
    const int minValue = settings->MinOfflineRewardValue();
    const int maxValue = settings->MaxOfflineRewardValue();
    const int minSeconds = settings->MinSecondsForOfflineReward();
    const int maxSeconds = settings->MaxSecondsForOfflineReward();
    const float seconds = static_cast<float>(absence.TotalSeconds());
    if (maxSeconds <= minSeconds) {
        // The ramp has no length: a step at the maximum seconds instead of a division by zero.
        CustomDebug::LogWarning("GameSettings: maxSecondsForOfflineReward must be greater than minSecondsForOfflineReward");
        return seconds >= static_cast<float>(maxSeconds) ? maxValue : minValue;
    }
    float t = (seconds - static_cast<float>(minSeconds)) / static_cast<float>(maxSeconds - minSeconds);
    // A value above 1 becomes 1, so a longer absence earns no more than the maximum; NaN fails the
    // test too and becomes 0.
    if (!(t <= 1.0f)) t = t > 1.0f ? 1.0f : 0.0f;
    return Engine::Mathf::RoundToInt(Engine::Mathf::Lerp(static_cast<float>(minValue), static_cast<float>(maxValue), t));
}
