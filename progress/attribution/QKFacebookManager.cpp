/*
 * Turns static calls into Java calls and keeps what comes back in one FacebookState. Login, Logout
 * and the token request hand over proxies whose answers return through ActivatedFacebookLogin and
 * CurrentUserToken, while profile and friends texts pass through FromJson and CacheRecord into the
 * cache. SetUserConsent has to come before Initialize. GetCurrentUserToken relies on the login
 * flag that ActivatedFacebookLogin and IsLogin write, and the cached getters read the state
 * without calling Java.
 */
#include "progress/attribution/QKFacebookManager.h"

#include <exception>
#include <string_view>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "progress/attribution/QKFacebookSettings.h"
#include "storage/json/JsonArray.h"
#include "storage/json/JsonNode.h"
#include "storage/json/JsonObject.h"

namespace {

using Cairn::Json::JsonNode;
using Cairn::Json::JsonNodePtr;
using Cairn::Json::JsonNodeType;
using Cairn::Json::JsonObject;

// What the wrapper knows in this run.
struct FacebookState {
    std::function<void(const std::string&)> onTokenGet;
    // Written by ActivatedFacebookLogin and IsLogin; Logout does not touch it itself but waits for
    // the Java side's report.
    bool _isLogin = false;
    // None means nothing readable was reported yet or Logout ran, which differs from a profile
    // whose members are all empty.
    std::optional<QKFacebookManager::UserProfile> _currentUserProfile;
    std::optional<QKFacebookManager::UserFriends> _currentUserFriends;
    std::string _currentUserEmail;
    std::string _currentUserAccessToken;
    // Says that an answer was given, not which one; nothing here sets it back to false.
    bool isConsentSpecified = false;
};

FacebookState& Facebook() { return Engine::ServiceState<FacebookState>(); }

// The callbacks' delivery: within the Java side's call.
constexpr float DELIVER_AT_ONCE = -1.0f;

QKAndroidJavaCallback::ProxyPtr LoginProxy() {
    return QKAndroidJavaCallback::ProxyCallback([](bool login) { QKFacebookManager::ActivatedFacebookLogin(login); },
                                                DELIVER_AT_ONCE);
}

QKAndroidJavaCallback::ProxyPtr TokenProxy() {
    return QKAndroidJavaCallback::ProxyCallback([](std::string token) { QKFacebookManager::CurrentUserToken(token); },
                                                DELIVER_AT_ONCE);
}

// The text as the reader sees it: one JSON object, or none (bad text included).
const JsonObject* ReadObject(const std::string& json, JsonNodePtr& holder) {
    // The reader throws on malformed text; catching it here is what lets both FromJson methods
    // promise not to throw. The returned object lives in the tree that holder owns, so the caller
    // keeps holder in scope while reading.
    try {
        holder = JsonNode::ParseJsonString(json);
    } catch (const std::exception&) {
        return nullptr;
    }
    return holder ? holder->AsObject() : nullptr;
}

// A member as profile text: strings as they are, numbers and booleans as the reader's text.
std::string MemberText(const JsonObject& object, std::string_view key) {
    const JsonNodePtr* slot = object.GetCollection().Find(key);
    // Find answers null for a missing member, and a slot that is present can itself hold null;
    // both become empty text.
    if (!slot || !*slot) return {};
    const JsonNodeType type = (*slot)->NodeType();
    // A nested value is dropped, not flattened: "age_range": {"min": 21} gives an empty age_range,
    // while "timezone": 2 gives "2".
    if (type == JsonNodeType::Object || type == JsonNodeType::Array) return {};
    try {
        return (*slot)->ToString(std::string_view());
    } catch (const std::exception&) {
        return {};
    }
}

// Members the JSON lacks stay empty and members not named here are ignored, so "{}" yields a
// profile of empty strings, not a failure.
QKFacebookManager::UserProfile ProfileOf(const JsonObject& object) {
    QKFacebookManager::UserProfile profile;
    profile.id = MemberText(object, "id");
    profile.cover = MemberText(object, "cover");
    profile.name = MemberText(object, "name");
    profile.first_name = MemberText(object, "first_name");
    profile.last_name = MemberText(object, "last_name");
    profile.age_range = MemberText(object, "age_range");
    profile.link = MemberText(object, "link");
    profile.gender = MemberText(object, "gender");
    profile.locale = MemberText(object, "locale");
    profile.picture = MemberText(object, "picture");
    profile.timezone = MemberText(object, "timezone");
    profile.updated_time = MemberText(object, "updated_time");
    profile.verified = MemberText(object, "verified");
    return profile;
}

// Caches what `read` makes of a non-empty text; a text it rejects is logged and changes nothing.
template <class Record>
void CacheRecord(const char* handler, const std::string& json, std::optional<Record>& cache) {
    // An empty text returns before parsing, so it causes no warning.
    if (json.empty()) return;
    // Parsed into a separate record first, so a rejected text cannot leave the cache half
    // overwritten.
    std::optional<Record> read = Record::FromJson(json);
    if (!read) {
        CustomDebug::LogWarning(std::string("QKFacebookManager.") + handler +
                                ": the text is not a JSON record the wrapper can read; the cached one stays");
        return;
    }
    // The whole record is replaced, not merged: if the cached profile has a locale and the new
    // text holds only "name", the locale ends up empty.
    cache = std::move(read);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------

std::optional<QKFacebookManager::UserProfile> QKFacebookManager::UserProfile::FromJson(const std::string& json) {
    JsonNodePtr holder;
    const JsonObject* object = ReadObject(json, holder);
    if (!object) return std::nullopt;
    return ProfileOf(*object);
}

std::optional<QKFacebookManager::UserFriends> QKFacebookManager::UserFriends::FromJson(const std::string& json) {
    JsonNodePtr holder;
    const JsonObject* object = ReadObject(json, holder);
    if (!object) return std::nullopt;
    UserFriends friends;
    const JsonNodePtr* slot = object->GetCollection().Find("data");
    // A missing list counts as a successful read of no friends, so CacheRecord replaces an earlier
    // list with an empty one.
    if (!slot || !*slot) return friends;
    if ((*slot)->NodeType() != JsonNodeType::Array) return std::nullopt;
    for (const JsonNodePtr& element : (*slot)->ToArray()) {
        const JsonObject* profile = element ? element->AsObject() : nullptr;
        // One element that is not an object rejects the whole text, and the friends read so far
        // are discarded: [{"id": "1"}, 5] gives none, not a list of one.
        if (!profile) return std::nullopt;
        friends.data.push_back(ProfileOf(*profile));
    }
    return friends;
}

// ---------------------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------------------

void QKFacebookManager::SetOnTokenGet(std::function<void(const std::string&)> callback) {
    Facebook().onTokenGet = std::move(callback);
}

// The parameter is unnamed because its value is not used: true and false both open the way for
// Initialize.
void QKFacebookManager::SetUserConsent(bool) { Facebook().isConsentSpecified = true; }

bool QKFacebookManager::IsConsentSpecified() { return Facebook().isConsentSpecified; }

void QKFacebookManager::Initialize() {
    if (!Facebook().isConsentSpecified) {
        Engine::Debug::LogError("You should call SetUserConsent method before Initialize!");
        Engine::Application::Quit();
        // The return keeps the Java start from being sent after the quit request.
        return;
    }
    CallStatic(METHOD_INIT, {QKFacebookSettings::AppID(), QKFacebookSettings::DisplayName(),
                             Engine::JavaValue::Secret(QKFacebookSettings::ClientToken())});
}

void QKFacebookManager::Login() { CallStatic(METHOD_LOGIN, {LoginProxy()}); }

// Both handlers may run before CallStatic returns, since the proxies deliver within the Java
// side's call.
void QKFacebookManager::LoginWithGetData() {
    CallStatic(METHOD_LOGIN_WITH_GET_DATA, {LoginProxy(), nullptr, nullptr, nullptr, TokenProxy()});
}

void QKFacebookManager::Logout() {
    // The Java call goes first: if it throws, the lines below are skipped and the cached profile,
    // e-mail and friends stay.
    CallStatic(METHOD_LOGOUT, {LoginProxy()});
    FacebookState& state = Facebook();
    state._currentUserProfile.reset();
    state._currentUserEmail.clear();
    state._currentUserFriends.reset();
}

bool QKFacebookManager::IsLogin() {
    // The flag is written only after the call returned, so a Java error leaves the earlier login
    // state in place.
    const bool login = CallStatic<bool>(METHOD_IS_LOGIN);
    Facebook()._isLogin = login;
    return login;
}

std::string QKFacebookManager::GetCurrentUserToken() {
    // Copied before the request because TokenProxy may replace the cached token during the call.
    // With "A" cached and "B" reported, this call returns "A" and the next one returns "B".
    std::string token = Facebook()._currentUserAccessToken;
    if (Facebook()._isLogin) CallStatic(METHOD_GET_CURRENT_USER_TOKEN, {TokenProxy()});
    return token;
}

void QKFacebookManager::LogEvent(const std::string& eventName, double valueToSum,
                                 const std::optional<AttributionParameters>& parameters) {
    std::vector<Engine::JavaValue> args{eventName, valueToSum};
    // The parameter arguments follow the name and the sum, and their order must match the Java
    // method. Moving is fine because the list is a temporary made for this loop.
    for (Engine::JavaValue& arg : AttributionParameterArgs(parameters)) args.push_back(std::move(arg));
    CallStatic(METHOD_LOG_EVENT, args);
}

void QKFacebookManager::LogEventWithoutValue(const std::string& eventName, const std::optional<AttributionParameters>& parameters) {
    // Without a sum the parameter arguments start one place earlier than in LogEvent, which is why
    // a separate Java method receives them.
    std::vector<Engine::JavaValue> args{eventName};
    for (Engine::JavaValue& arg : AttributionParameterArgs(parameters)) args.push_back(std::move(arg));
    CallStatic(METHOD_LOG_EVENT_WITHOUT_VALUE, args);
}

// ---------------------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------------------

void QKFacebookManager::ActivatedFacebookLogin(bool login) { Facebook()._isLogin = login; }

void QKFacebookManager::CurrentUserToken(const std::string& token) {
    FacebookState& state = Facebook();
    // Stored before the callback runs, so a callback that reads CachedUserToken sees the new
    // token. An empty token is stored and reported like any other.
    state._currentUserAccessToken = token;
    if (!state.onTokenGet) return;
    // A copy: the callback may set another one.
    const std::function<void(const std::string&)> callback = state.onTokenGet;
    Engine::GuardedCall("QKFacebookManager.OnTokenGet", [&] { callback(token); });
}

// Unlike the profile and friends handlers, this one stores an empty text too, which overwrites the
// cached address.
void QKFacebookManager::CurrentUserEmail(const std::string& email) { Facebook()._currentUserEmail = email; }

void QKFacebookManager::CurrentUserProfile(const std::string& json) {
    CacheRecord("CurrentUserProfile", json, Facebook()._currentUserProfile);
}

void QKFacebookManager::CurrentUserFriends(const std::string& json) {
    CacheRecord("CurrentUserFriends", json, Facebook()._currentUserFriends);
}

bool QKFacebookManager::IsLoginCached() { return Facebook()._isLogin; }
// The cached getters return references into the live state, so a later report or Logout changes
// what they show; copy the value to keep it.
const std::string& QKFacebookManager::CachedUserToken() { return Facebook()._currentUserAccessToken; }
const std::string& QKFacebookManager::CachedUserEmail() { return Facebook()._currentUserEmail; }
const std::optional<QKFacebookManager::UserProfile>& QKFacebookManager::CachedUserProfile() {
    return Facebook()._currentUserProfile;
}
const std::optional<QKFacebookManager::UserFriends>& QKFacebookManager::CachedUserFriends() {
    return Facebook()._currentUserFriends;
}
