/*
 * Keeps a key-value progress dictionary in memory and exchanges it with the Java side as one JSON
 * text. Setters and deletes change the dictionary and count the change; a save sends the whole
 * text, and its answer returns through a proxy to GameProgressSaved, which moves the saved count.
 * A load answer reaches JSONGameProgressLoaded, which replaces the dictionary only when the text
 * reads as a JSON object. These steps share one SavedGamesState. Until Initialize finds a
 * signed-in player the cloud calls return silently, while getters and setters still work.
 */
#include "platform/playgames/QKSavedGamesGPGS.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "platform/playgames/PlayGamesRecords.h"
#include "platform/playgames/QKSocialGPGS.h"

namespace {

using Json = nlohmann::json;

// With this value an answer runs within the Java side's call, so a handler may run before the
// CallStatic that caused it has returned.
constexpr float DELIVER_AT_ONCE = -1.0f;
// The text form of date-times in the cloud document.
constexpr const char* DATE_TIME_FORMAT = "o";

// What the class keeps in this run.
struct SavedGamesState {
    std::unique_ptr<Engine::AndroidJavaClass> classSavedGames;
    QKSavedProgress gameProgress;
    // Turns true only once a signed-in player was found, so an Initialize that had to start a
    // sign-in can run again in full.
    bool isInitialize = false;
    bool isLoaded = false;
    // Every change of the dictionary counts one up; a successful save answer brings the
    // saved count to the count its text was made at. Save answers come in the order of the
    // saves, so the counts of the saves still waiting for one are kept in that order.
    std::uint64_t changeCount = 0;
    std::uint64_t savedCount = 0;
    // Front is the oldest unanswered save. Each entry is the changeCount its text was made at, not
    // the number of the save.
    std::deque<std::uint64_t> savesInFlight;
    // Made once and kept, so repeated Initialize calls hand the same handler to Authenticate.
    std::function<void(bool)> authenticateHandler;
    Engine::Event<bool> onProgressLoad;
    Engine::Event<bool> onProgressSaved;
};

SavedGamesState& State() { return Engine::ServiceState<SavedGamesState>(); }

void CallStatic(const char* method, const std::vector<Engine::JavaValue>& args = {}) {
    QKSavedGamesGPGS::JavaClass().InvokeStatic(method, args);
}

// The count rises even when the new value equals the old one, because nothing is compared. The
// dictionary and the count must change before Save, which takes its text and its count from them.
// If Save returns early, the change stays counted as unsaved.
template <class T>
void Store(const std::string& key, T value, bool saveServerImmediately) {
    SavedGamesState& state = State();
    state.gameProgress.insert_or_assign(key, QKSavedValue(std::move(value)));
    ++state.changeCount;
    if (saveServerImmediately) QKSavedGamesGPGS::Save();
}

template <class T>
std::string ShortestText(T value) {
    // The shortest form of a double takes at most 24 characters, so the buffer holds it. to_chars
    // writes no terminating zero, hence the string is built from the end pointer.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// A float as the double its shortest text names, so 0.1f is written as 0.1.
double FloatAsWritten(float value) {
    // NaN and the infinities have no JSON number form; they pass through as they are, and the JSON
    // writer later puts null in their place.
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The JSON reader reads the text the same on every standard library and in every locale.
    const Json widened = Json::parse(ShortestText(value), nullptr, false);
    return widened.is_number() ? widened.get<double>() : static_cast<double>(value);
}

// Kinds that JSON lacks are turned into text or a parsed part here; booleans, integers, doubles
// and strings go in directly. The 32-bit and 64-bit distinction is lost in the text, so an int set
// as 5 comes back from a load as a 64-bit 5.
Json ToJsonValue(const QKSavedValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, float>) {
                // A plain widening of 0.1f would put 0.10000000149011612 into the cloud text.
                return FloatAsWritten(held);
            } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
                return held.ToString(DATE_TIME_FORMAT);
            } else if constexpr (std::is_same_v<T, QKSavedJson>) {
                // The part is parsed again so that it is nested as JSON; added as a string it
                // would come back quoted, as a text. A part that does not parse is written as
                // null.
                Json parsed = Json::parse(held.text, nullptr, false);
                return parsed.is_discarded() ? Json() : parsed;
            } else {
                return held;
            }
        },
        value);
}

QKSavedValue FromJsonValue(const Json& json) {
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return json.get<std::int64_t>();
    // The reader reports whole numbers without a minus sign as unsigned, so 5 arrives here and -5
    // in the case above. Up to 9223372036854775807 the value fits the signed kind; from
    // 9223372036854775808 on it becomes a double and may lose its last digits.
    case Json::value_t::number_unsigned: {
        const std::uint64_t value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(value);
        return static_cast<double>(value);
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string: {
        const std::string& text = json.get_ref<const std::string&>();
        // Uses the format ToJsonValue writes with, so a stored date-time regains its kind; a text
        // that does not match it exactly stays a text.
        if (std::optional<Engine::DateTime> date = Engine::DateTime::ParseExact(text, DATE_TIME_FORMAT)) return *date;
        return text;
    }
    default:
        return QKSavedJson{json.dump(-1, ' ', false, Json::error_handler_t::replace)};
    }
}

template <class R>
std::optional<R> RoundedInto(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<R>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<R>::max()))
        return std::nullopt;
    return static_cast<R>(rounded);
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer leads into the map itself: use it before the key is erased or a load replaces the
// dictionary.
const QKSavedValue* Find(std::string_view key) {
    const QKSavedProgress& progress = State().gameProgress;
    auto it = progress.find(key);
    return it == progress.end() ? nullptr : &it->second;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Java side
// ---------------------------------------------------------------------------------------

Engine::AndroidJavaClass& QKSavedGamesGPGS::JavaClass() {
    SavedGamesState& state = State();
    // If the construction throws, the pointer stays empty and the next call tries again.
    if (!state.classSavedGames)
        state.classSavedGames = std::make_unique<Engine::AndroidJavaClass>(
            std::string(QKBridge::JAVA_CLASS_PREFIX) + QKBridge::SimpleTypeName(typeid(QKSocialGPGS)) + "." +
            QKBridge::SimpleTypeName(typeid(QKSavedGamesGPGS)));
    return *state.classSavedGames;
}

// Without a signed-in player this only starts the sign-in; the handler then calls Initialize
// again, and that second pass takes the signed-in branch.
void QKSavedGamesGPGS::Initialize() {
    SavedGamesState& state = State();
    if (state.isInitialize) return;
    CallStatic(METHOD_INIT);
    Engine::ILocalUser& user = QKSocialGPGS::Instance().localUser();
    if (user.authenticated()) {
        CustomDebug::Log("QKSavedGamesGPGS Initialized");
        // Must be set before LoadGameProgress below, whose IsAuthenticated check would otherwise
        // skip the first load.
        state.isInitialize = true;
        auto saved = QKAndroidJavaCallback::ProxyCallback([](bool success) { GameProgressSaved(success); },
                                                          DELIVER_AT_ONCE);
        auto loaded = QKAndroidJavaCallback::ProxyCallback([](std::string json) { JSONGameProgressLoaded(json); },
                                                           DELIVER_AT_ONCE);
        // Registered before the load is asked for, so the answer already has a handler to reach.
        CallStatic(METHOD_SET_CALLBACKS, {saved, loaded});
        LoadGameProgress();
        return;
    }
    CustomDebug::Log("Try Authenticate for Initialize QKSavedGamesGPGS");
    if (!state.authenticateHandler) {
        state.authenticateHandler = [](bool success) {
            if (success) Initialize();
        };
    }
    user.Authenticate(state.authenticateHandler);
}

// Nothing is cached: each save, load or delete of the cloud copy asks the Java side for the
// permissions anew, so a changed permission counts from the next call on.
bool QKSavedGamesGPGS::IsAuthenticated() {
    if (!State().isInitialize) return false;
    QKSocialGPGS& social = QKSocialGPGS::Instance();
    return social.HasPermission(QKGooglePermission::DriveAppFolder) && social.HasPermission(QKGooglePermission::GamesLite);
}

bool QKSavedGamesGPGS::IsLoaded() { return State().isLoaded; }

// Example: three sets bring changeCount to 3, and a save is sent at 3. A fourth set makes it 4.
// When the save succeeds savedCount becomes 3, so the fourth change still reads as unsaved.
bool QKSavedGamesGPGS::HasUnsavedProgress() {
    const SavedGamesState& state = State();
    return state.savedCount != state.changeCount;
}

// ---------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------

void QKSavedGamesGPGS::SetBool(const std::string& key, bool value, bool save) { Store(key, value, save); }
void QKSavedGamesGPGS::SetInt(const std::string& key, std::int32_t value, bool save) { Store(key, value, save); }
void QKSavedGamesGPGS::SetFloat(const std::string& key, float value, bool save) { Store(key, value, save); }
void QKSavedGamesGPGS::SetDouble(const std::string& key, double value, bool save) { Store(key, value, save); }
void QKSavedGamesGPGS::SetDateTime(const std::string& key, Engine::DateTime value, bool save) { Store(key, value, save); }
void QKSavedGamesGPGS::SetString(const std::string& key, const std::string& value, bool save) { Store(key, value, save); }

bool QKSavedGamesGPGS::GetBool(std::string_view key, bool defaultValue) {
    const QKSavedValue* value = Find(key);
    return value ? ValueAsBool(*value).value_or(defaultValue) : defaultValue;
}

// A stored 2.5 reads as 2. A stored 3000000000 does not fit and gives defaultValue, as an absent
// key does.
std::int32_t QKSavedGamesGPGS::GetInt(std::string_view key, std::int32_t defaultValue) {
    const QKSavedValue* value = Find(key);
    return value ? ValueAsInt(*value).value_or(defaultValue) : defaultValue;
}

float QKSavedGamesGPGS::GetFloat(std::string_view key, float defaultValue) {
    const QKSavedValue* value = Find(key);
    if (!value) return defaultValue;
    // A value set in this run is returned bit for bit. After a load the same value is a double:
    // 0.1 from the text narrows back to 0.1f below.
    if (const float* held = std::get_if<float>(value)) return *held;
    const std::optional<double> number = ValueAsDouble(*value);
    return number ? static_cast<float>(*number) : defaultValue;
}

double QKSavedGamesGPGS::GetDouble(std::string_view key, double defaultValue) {
    const QKSavedValue* value = Find(key);
    return value ? ValueAsDouble(*value).value_or(defaultValue) : defaultValue;
}

Engine::DateTime QKSavedGamesGPGS::GetDateTime(std::string_view key) { return GetDateTime(key, DEFAULT_DATETIME_VALUE); }

Engine::DateTime QKSavedGamesGPGS::GetDateTime(std::string_view key, Engine::DateTime defaultValue) {
    const QKSavedValue* value = Find(key);
    return value ? ValueAsDateTime(*value).value_or(defaultValue) : defaultValue;
}

std::string QKSavedGamesGPGS::GetString(std::string_view key) { return GetString(key, DEFAULT_STRING_VALUE); }

std::string QKSavedGamesGPGS::GetString(std::string_view key, const std::string& defaultValue) {
    const QKSavedValue* value = Find(key);
    return value ? ValueAsString(*value).value_or(defaultValue) : defaultValue;
}

bool QKSavedGamesGPGS::HasKey(std::string_view key) { return Find(key) != nullptr; }

// An absent key leaves the count alone and sends nothing. A present one always asks for a save,
// unlike the setters, where the caller chooses.
void QKSavedGamesGPGS::DeleteKey(std::string_view key) {
    SavedGamesState& state = State();
    auto it = state.gameProgress.find(key);
    if (it == state.gameProgress.end()) return;
    state.gameProgress.erase(it);
    ++state.changeCount;
    Save();
}

void QKSavedGamesGPGS::DeleteAll() {
    SavedGamesState& state = State();
    if (state.gameProgress.empty()) return;
    state.gameProgress.clear();
    ++state.changeCount;
    Save();
}

const QKSavedProgress& QKSavedGamesGPGS::Progress() { return State().gameProgress; }

// ---------------------------------------------------------------------------------------
// Cloud
// ---------------------------------------------------------------------------------------

void QKSavedGamesGPGS::Save() {
    if (!IsAuthenticated()) return;
    SavedGamesState& state = State();
    const std::string text = ToJson(state.gameProgress);
    CustomDebug::Log("Save GameProgress " + text);
    // Queued before the call, because the answer may be delivered inside it and must find its
    // count.
    state.savesInFlight.push_back(state.changeCount);
    try {
        CallStatic(METHOD_SAVE_GAME_PROGRESS, {text});
    } catch (...) {
        // A call that threw is taken to bring no answer. Its count is the newest, so it leaves at
        // the back; left in place, it would be matched with the answer to a later save. The queue
        // can be empty here if an answer already took the count.
        if (!State().savesInFlight.empty()) State().savesInFlight.pop_back();
        throw;
    }
}

void QKSavedGamesGPGS::LoadGameProgress() {
    if (!IsAuthenticated()) return;
    CustomDebug::Log("Load GameProgress");
    CallStatic(METHOD_LOAD_GAME_PROGRESS);
}

void QKSavedGamesGPGS::DeleteGameProgress() {
    if (!IsAuthenticated()) return;
    CustomDebug::Log("Delete GameProgress");
    CallStatic(METHOD_DELETE_GAME_PROGRESS);
}

Engine::Event<bool>& QKSavedGamesGPGS::OnProgressLoad() { return State().onProgressLoad; }
Engine::Event<bool>& QKSavedGamesGPGS::OnProgressSaved() { return State().onProgressSaved; }

// Answers carry no identity, so each is matched with the oldest waiting count. A failed one uses
// up its count too, or later answers would be matched with the wrong save. An answer with no save
// waiting only raises the event.
void QKSavedGamesGPGS::GameProgressSaved(bool success) {
    CustomDebug::Log(std::string("GameProgressSaved ") + (success ? "True" : "False"));
    SavedGamesState& state = State();
    if (!state.savesInFlight.empty()) {
        const std::uint64_t sentAt = state.savesInFlight.front();
        state.savesInFlight.pop_front();
        if (success) state.savedCount = sentAt;
    }
    state.onProgressSaved.Invoke(success);
}

// Stays empty-handed for an empty text, a text that is not an object and a reader that throws; all
// three end in the same false event with the state untouched.
void QKSavedGamesGPGS::JSONGameProgressLoaded(const std::string& json) {
    CustomDebug::Log("JSONGameProgressLoaded " + json);
    std::optional<QKSavedProgress> loaded;
    if (!json.empty()) {
        try {
            loaded = FromJson(json);
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(std::string("QKSavedGamesGPGS: the loaded text cannot be read: ") + error.what());
        }
        if (!loaded)
            CustomDebug::LogWarning("QKSavedGamesGPGS: the loaded text is not one JSON object; the local progress stays");
    }
    SavedGamesState& state = State();
    if (!loaded) {
        state.onProgressLoad.Invoke(false);
        return;
    }
    // Cleared for a repeated load too, so listeners of the event below see IsLoaded as false while
    // they run. If one of them throws, it stays false.
    state.isLoaded = false;
    // Replaces rather than merges: local keys the loaded text lacks are gone, along with changes
    // not yet saved.
    state.gameProgress = std::move(*loaded);
    ++state.changeCount;
    // The content now equals the cloud's, so both counts meet: with 4 changes and 2 saved, both
    // become 5.
    state.savedCount = state.changeCount;
    state.onProgressLoad.Invoke(true);
    State().isLoaded = true;
}

// ---------------------------------------------------------------------------------------
// Text and conversions
// ---------------------------------------------------------------------------------------

std::string QKSavedGamesGPGS::ToJson(const QKSavedProgress& progress) {
    Json object = Json::object();
    for (const auto& [key, value] : progress) object[key] = ToJsonValue(value);
    // Compact, on one line. The replace handler puts a substitute character for bytes that are not
    // valid UTF-8, where the default handler would throw and stop the save.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<QKSavedProgress> QKSavedGamesGPGS::FromJson(std::string_view json) {
    // The depth is checked on the raw text, before the parser builds a tree from it.
    if (!QKPlayGames::NestingWithin(json)) return std::nullopt;
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    QKSavedProgress progress;
    // If a key occurs twice in the text, the parser has already kept the last value.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) progress.insert_or_assign(it.key(), FromJsonValue(it.value()));
    return progress;
}

// Any non-zero number is true, 0.3 included. Texts, date-times and kept JSON parts give none, so
// even the text "true" yields the caller's default.
std::optional<bool> QKSavedGamesGPGS::ValueAsBool(const QKSavedValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<bool> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) return held;
            else if constexpr (std::is_arithmetic_v<T>) return held != 0;
            else return std::nullopt;
        },
        value);
}

std::optional<std::int32_t> QKSavedGamesGPGS::ValueAsInt(const QKSavedValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<std::int32_t> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) return held ? 1 : 0;
            else if constexpr (std::is_same_v<T, std::int32_t>) return held;
            else if constexpr (std::is_same_v<T, std::int64_t>) {
                // The range is tested in 64 bits, before the cast could drop the high bits.
                if (held < std::numeric_limits<std::int32_t>::min() || held > std::numeric_limits<std::int32_t>::max())
                    return std::nullopt;
                return static_cast<std::int32_t>(held);
            } else if constexpr (std::is_floating_point_v<T>) return RoundedInto<std::int32_t>(static_cast<double>(held));
            else return std::nullopt;
        },
        value);
}

std::optional<double> QKSavedGamesGPGS::ValueAsDouble(const QKSavedValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<double> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) return held ? 1.0 : 0.0;
            else if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(held);
            else return std::nullopt;
        },
        value);
}

std::optional<Engine::DateTime> QKSavedGamesGPGS::ValueAsDateTime(const QKSavedValue& value) {
    if (const Engine::DateTime* held = std::get_if<Engine::DateTime>(&value)) return *held;
    return std::nullopt;
}

std::optional<std::string> QKSavedGamesGPGS::ValueAsString(const QKSavedValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<std::string> {
            using T = std::decay_t<decltype(held)>;
            // Has to come before the integral branch, since bool counts as an integral type and
            // to_string would give "1" or "0".
            if constexpr (std::is_same_v<T, bool>) return std::string(held ? "True" : "False");
            else if constexpr (std::is_integral_v<T>) return std::to_string(held);
            else if constexpr (std::is_floating_point_v<T>) return ShortestText(held);
            else if constexpr (std::is_same_v<T, Engine::DateTime>) return held.ToString();
            else if constexpr (std::is_same_v<T, std::string>) return held;
            else return std::nullopt;
        },
        value);
}
