// The names of the game's analytics: events, their parameters and values, the milestone
// lists behind the counter events, and the Firebase user properties.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace AnalyticsKeys {

// Whether `value` is one of the milestones of `list`.
template <std::size_t N>
constexpr bool Contains(const std::array<int, N>& list, int value) {
    // Matches by exact equality, so a counter that jumps past a milestone sends nothing for it:
    // with SESSIONS_COUNT_EVENT_NUMBERS, 10 is accepted while 9 and 11 are not. An empty list
    // accepts nothing. Evaluating this at compile time needs C++20, where std::find became
    // constexpr.
    return std::find(list.begin(), list.end(), value) != list.end();
}

// User acquisition: session, match and ad events, the counter milestones and retention.
namespace UA {
// These names are plain character pointers, so == between two of them compares addresses; compare
// the text through std::string instead.
inline constexpr const char* SESSION_START_WITH_INTERNET = "session_start_with_internet";
inline constexpr const char* SESSION_START_WITHOUT_INTERNET = "session_start_without_internet";
inline constexpr const char* MATCH_START = "match_start";
inline constexpr const char* MATCH_FINISH = "match_finish";
inline constexpr const char* MATCH_FINISH_WITH_HELP = "match_finish_with_help";
inline constexpr const char* SKIP_CLICK = "skip_click";
inline constexpr const char* SKIP_CONFIRM = "skip_confirm";
inline constexpr const char* IRONSOURCE_VIDEO_SHOW = "ironsource_video_show";
// Unlike its neighbours this text carries no network prefix. It equals
// EngineAnalytics::VIDEO_CLICK, so both constants name one and the same event; changing only one
// of them would split it in two.
inline constexpr const char* IRONSOURCE_VIDEO_CLICK = "video_click";
inline constexpr const char* IRONSOURCE_INTERSTITIAL_SHOW = "ironsource_interstitial_show";
// A complete event name, not to be confused with IRONSOURCE_SHOW_PREFIX below, which needs a
// number after it.
inline constexpr const char* IRONSOURCE_SHOW = "af_ironsource_show";
inline constexpr const char* IRONSOURCE_BANNER_SHOW = "ironsource_banner_show";
// Ends in an underscore so that a number can follow directly: the milestone 10 gives
// "ironsource_show_10".
inline constexpr const char* IRONSOURCE_SHOW_PREFIX = "ironsource_show_";
// With the first session milestone, 3, this reads "sessions_count_3". The user property
// "sessions_count" has no trailing underscore and is a separate name.
inline constexpr const char* SESSIONS_COUNT_PREFIX = "sessions_count_";
inline constexpr const char* MATCHES_COUNT_PREFIX = "matches_count_";
// The day number follows directly, so day 1 reads "retention_1".
inline constexpr const char* RETENTION_PREFIX = "retention_";
// This text and the next one are repeated in EngineAnalytics under the same constant names. Keep
// both places equal, or the event's name will depend on which namespace the caller uses.
inline constexpr const char* INTERSTITIAL_REQUEST = "interstitial_request";
inline constexpr const char* VIDEO_REQUEST = "video_request";
inline constexpr const char* LAST_RETANTION_DAY_KEY = "last_retantion_day_key";
inline constexpr const char* FIRST_LAUNCH_EXACT_TIME = "first_launch_exact_time";
// A return within this many hours of the first launch still counts as day 0.
inline constexpr int FIRST_DAY_RETENTION_HOURS_OFFSET = 4;

// The counter values that send their milestone event.
inline constexpr std::array<int, 5> IRONSOURCE_SHOW_EVENT_NUMBERS{10, 20, 30, 70, 110};
// The size is written out by hand. Raising it without adding a value would fill the gap with 0,
// and Contains would then accept a counter of 0; adding a value without raising it does not
// compile.
inline constexpr std::array<int, 8> MATCHES_COUNT_EVENT_NUMBERS{1, 3, 7, 15, 30, 60, 80, 100};
// The values 1 and 2 match nothing, and neither does any count above 30, so this list yields at
// most five different milestone names.
inline constexpr std::array<int, 5> SESSIONS_COUNT_EVENT_NUMBERS{3, 10, 15, 20, 30};
// Day 0 is not listed, so a return that still counts as day 0 under
// FIRST_DAY_RETENTION_HOURS_OFFSET matches no milestone.
inline constexpr std::array<int, 2> RETENTION_DAYS_EVENT_NUMBERS{1, 2};
} // namespace UA

// Events of the game's own screens and of the ad layer.
namespace EngineAnalytics {
inline constexpr const char* VIDEO_TIME = "video_time";
// Same text as UA::VIDEO_REQUEST; the two must change together.
inline constexpr const char* VIDEO_REQUEST = "video_request";
inline constexpr const char* VIDEO_SHOW = "video_show";
inline constexpr const char* VIDEO_CLICK = "video_click";
inline constexpr const char* INTERSTITIAL_TIME = "interstitial_time";
inline constexpr const char* INTERSTITIAL_REQUEST = "interstitial_request";
inline constexpr const char* INTERSTITIAL_SHOW = "interstitial_show";
inline constexpr const char* INTERSTITIAL_CLICK = "interstitial_click";
inline constexpr const char* BANNER_LOAD = "banner_load";
inline constexpr const char* BANNER_CLICK = "banner_click";
inline constexpr const char* HELP_CLICK = "help_click";
inline constexpr const char* HELP_CONFIRM = "help_confirm";
inline constexpr const char* HELP_REFUSE = "help_refuse";
// The event is singular, "mission_completed", while the user property MISSIONS_COMPLETED_COUNT is
// "missions_completed". One letter separates them, so use the constants rather than typing the
// text.
inline constexpr const char* MISSION_COMPLETE = "mission_completed";
inline constexpr const char* MISSION_MENU_OPEN = "mission_menu_open";
inline constexpr const char* SHARE_RESULT = "share_result";
inline constexpr const char* RATEUS_CLICK = "rateus_click";
// Tutorial events read TUTORIAL_PREFIX + n + TUTORIAL_START_POSTFIX (or _FINISH_).
inline constexpr const char* TUTORIAL_PREFIX = "tutorial_";
// Brings its own leading underscore, because the number stands between prefix and postfix: step 1
// reads "tutorial_1_start" and its end "tutorial_1_finish".
inline constexpr const char* TUTORIAL_START_POSTFIX = "_start";
inline constexpr const char* TUTORIAL_FINISH_POSTFIX = "_finish";
inline constexpr const char* SETTINGS_OPEN = "settings_open";
inline constexpr const char* SOUND_SWITCH = "sound_switch";
inline constexpr const char* MUSIC_SWITCH = "music_switch";
inline constexpr const char* TAPTIC_SWITCH = "taptic_switch";
inline constexpr const char* APPSFLYER_ID_DID_FETCH = "appsflyer_id_did_detch";
} // namespace EngineAnalytics

// Events of the privacy pages.
namespace GdprAnalitics {
inline constexpr const char* SETTINGS_POPUP_TERMS_OF_USE = "settings_popup_terms_of_use_click";
} // namespace GdprAnalitics

// Parameter names.
namespace ParametersKeys {
inline constexpr const char* MATCH_TYPE = "match_type";
inline constexpr const char* MATCH_NUMBER = "match_number";
// Differs from the user property "total_sec_in_game"; this one is sent as a parameter of an event.
inline constexpr const char* SECONDS_INGAME = "sec_in_game";
inline constexpr const char* SECONDS_INMATCH = "sec_in_match";
// The text is "session_number", whereas UserProperties::SESSIONS_COUNT is "sessions_count". The
// constants share a name but cannot stand in for each other.
inline constexpr const char* SESSIONS_COUNT = "session_number";
inline constexpr const char* HARD_MODE = "hard_mode";
inline constexpr const char* SWIPE_COUNT = "swipe_count";
inline constexpr const char* CONFIRMATION_TYPE = "confirmation_type";
inline constexpr const char* PLACEMENT = "placement";
inline constexpr const char* MISSION_NAME = "mission_name";
inline constexpr const char* STATE = "state";
inline constexpr const char* APPSFLYER_ID = "appsflyer_id";
} // namespace ParametersKeys

// Parameter values.
namespace ValuesKeys {
// This and the next two are the same texts that AdvertisingManager::VideoPlacement is documented
// to return, so a change here has to keep both in agreement.
inline constexpr const char* VIDEO_PLACEMENT_HELP = "for_help";
inline constexpr const char* VIDEO_PLACEMENT_SKIP = "for_skip";
inline constexpr const char* PLACEMENT_OFFLINE_REWARD = "daily_bonus_reward";
inline constexpr const char* PLACEMENT_POPUP = "popup";
inline constexpr const char* PLACEMENT_SETTNGS = "settings";
inline constexpr const char* GEMS = "gems";
inline constexpr const char* VIDEO = "video";
inline constexpr const char* FREE_DAILY_HELP = "free_daily_help";
inline constexpr const char* FREE_GEMS_HELP = "free_gems_help";
inline constexpr const char* PLAY_ROW_REWARD = "playrow_reward";
inline constexpr const char* DAILY_REWARD = "dailyreward_reward";
inline constexpr const char* USE_HELP_REWARD = "usehelp_reward";
inline constexpr const char* REACH_LVL_REWARD = "reachlvl_reward";
inline constexpr const char* INGAME_TIME_REWARD = "ingametime_reward";
} // namespace ValuesKeys

} // namespace AnalyticsKeys

// The Firebase user properties the game keeps up to date.
namespace UserProperties {
// The constant and its text use different words; the back-end knows the property as "help_count",
// so search reports by that text.
inline constexpr const char* HINTS_USED = "help_count";
inline constexpr const char* FINISH_COUNT = "finish_count";
inline constexpr const char* MISSIONS_COMPLETED_COUNT = "missions_completed";
// Without a trailing underscore, unlike UA::MATCHES_COUNT_PREFIX: this names one property holding
// the count, while the prefix builds a separate event name per milestone, such as
// "matches_count_7".
inline constexpr const char* MATCHES_COUNT = "matches_count";
inline constexpr const char* SESSIONS_COUNT = "sessions_count";
inline constexpr const char* SKIP_COUNT = "skip_count";
inline constexpr const char* CHEATERS = "cheaters";
inline constexpr const char* TOTAL_SECONDS_IN_GAME = "total_sec_in_game";
inline constexpr const char* VIDEO_IMPRESSIONS_COUNT = "video_watch_count";
inline constexpr const char* INTERSTITIAL_WATCH_COUNT = "interstitial_watch_count";
} // namespace UserProperties
