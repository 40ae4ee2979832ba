// The Facebook SDK through the native plugin set: start, login and logout, the access token,
// event logging, and the player's profile, e-mail and friends as the Java side reports them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "progress/attribution/AttributionParameters.h"

// The wrapper of "com.trandle.QKFacebookManager.QKFacebookManager"; static, main thread only.
// What it knows (login state, token, profile, e-mail, friends) lives for the run and is only
// what the Java side last reported. Java errors of the calls reach the caller; the handlers
// the Java side calls back never throw.
class QKFacebookManager : public QKAndroidJavaSingletone<QKFacebookManager> {
public:
    static constexpr const char* METHOD_INIT = "QKFacebookInit";
    static constexpr const char* METHOD_LOGIN = "QKFacebookLogin";
    static constexpr const char* METHOD_LOGIN_WITH_GET_DATA = "QKFacebookLoginWithGetData";
    static constexpr const char* METHOD_LOGOUT = "QKFacebookLogout";
    static constexpr const char* METHOD_IS_LOGIN = "QKFacebookIsLogin";
    static constexpr const char* METHOD_GET_CURRENT_USER_TOKEN = "QKFacebookGetCurrentUserToken";
    static constexpr const char* METHOD_LOG_EVENT = "QKFacebookLogEvent";
    static constexpr const char* METHOD_LOG_EVENT_WITHOUT_VALUE = "QKFacebookLogEventWithEmptyValue";

    // The player's profile as the SDK reports it in JSON; every member is text, empty when the
    // JSON has none.
    struct UserProfile {
        std::string id;
        std::string cover;
        std::string name;
        std::string first_name;
        std::string last_name;
        std::string age_range;
        std::string link;
        std::string gender;
        std::string locale;
        std::string picture;
        std::string timezone;
        std::string updated_time;
        std::string verified;

        bool operator==(const UserProfile&) const = default;

        // The members of the JSON object text `json`, by name: a string as it is, a number or
        // a boolean as the JSON reader's text of it ("2", "True"), anything else (or a missing
        // member) empty. None when the text
        // is not one JSON object (unreadable text, an array, a bare value, null); never throws.
        static std::optional<UserProfile> FromJson(const std::string& json);
    };

    // The player's friends as the SDK reports them in JSON.
    struct UserFriends {
        std::vector<UserProfile> data;

        bool operator==(const UserFriends&) const = default;

        // "data", an array of profile objects read as UserProfile::FromJson reads one; a missing
        // or null "data" is an empty list. None when the text is not one JSON object or "data"
        // is something else than an array of objects; never throws.
        static std::optional<UserFriends> FromJson(const std::string& json);
    };

    QKFacebookManager() = delete;

    // Told of each access token the Java side reports; anyone may set it (empty: nobody).
    static void SetOnTokenGet(std::function<void(const std::string&)> callback);

    // Records that a consent answer was given; the SDK has no call for it, so the answer
    // itself is not passed on.
    static void SetUserConsent(bool consent);
    static bool IsConsentSpecified();

    // Starts the SDK with the settings' app id, display name and client token (as a secret).
    // Without a consent answer it writes "You should call SetUserConsent method before
    // Initialize!" to the error log, quits the application and calls nothing.
    static void Initialize();

    // Asks the player to log in; the outcome reaches ActivatedFacebookLogin.
    static void Login();
    // Login that also fetches the token. The plugin set's method takes an array of five
    // callbacks (login, three unused, token); the bridge carries no Object[], so the five go as
    // five arguments in that order: the login proxy, three nulls, the token proxy.
    static void LoginWithGetData();
    // Logs out (the outcome reaches ActivatedFacebookLogin), then forgets the profile, e-mail
    // and friends; the cached token stays.
    static void Logout();
    // Asks the Java side and keeps the answer as the login state.
    static bool IsLogin();
    // While logged in, asks the Java side for a fresh token (it arrives later through
    // CurrentUserToken); logged out, calls nothing. Returns the token cached before the call.
    static std::string GetCurrentUserToken();

    static void LogEvent(const std::string& eventName, double valueToSum, const std::optional<AttributionParameters>& parameters);
    static void LogEventWithoutValue(const std::string& eventName, const std::optional<AttributionParameters>& parameters);

    // Nothing: the plugin set asks for no profile, e-mail or friends on request.
    static void GetUserProfile() {}
    static void GetUserEmail() {}
    static void GetUserFriends() {}

    // --- handlers the Java side reaches through the proxies ---

    static void ActivatedFacebookLogin(bool login);
    // Caches the token, then tells OnTokenGet (an error it throws is logged, not passed on).
    static void CurrentUserToken(const std::string& token);
    static void CurrentUserEmail(const std::string& email);
    // Reads the text into a new profile and caches it. An empty text, or one the reader
    // rejects (see UserProfile::FromJson), leaves the cache as it was; a rejected text is
    // logged in development builds.
    static void CurrentUserProfile(const std::string& json);
    // The same for the friends.
    static void CurrentUserFriends(const std::string& json);

    // --- what the wrapper knows ---

    static bool IsLoginCached();
    static const std::string& CachedUserToken();
    static const std::string& CachedUserEmail();
    static const std::optional<UserProfile>& CachedUserProfile();
    static const std::optional<UserFriends>& CachedUserFriends();
};
