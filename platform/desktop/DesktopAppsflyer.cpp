/*
 * Answers the bridge's static calls by matching each argument list to the method's signature.
 * Except for the id request, a call that passes is answered with null and has no further effect.
 * The id request goes through UserId, which prefers the id in memory, then the one in the data
 * folder's file, and only then makes and stores a new one. The mutex covers that whole lookup, so
 * two first requests on different threads get the same id.
 */
#include "platform/desktop/DesktopAppsflyer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/java/AndroidJavaException.h"

namespace QKDesktop {

namespace {

using Engine::JavaType;

constexpr const char* METHOD_INIT = "QKAppsflyerInit";
constexpr const char* METHOD_SET_CONSENT = "QKAppsflyerSetUserConsent";
constexpr const char* METHOD_LOG_RICH_EVENT = "QKAppsflyerLogRichEvent";
constexpr const char* METHOD_GET_USER_ID = "QKAppsflyerGetUserID";

// The kinds must match exactly and in order: a Null does not stand in for a String here. The size
// test comes first because the loop indexes args by position in kinds.
bool IsKinds(const std::vector<Engine::JavaValue>& args, std::initializer_list<JavaType> kinds) {
    if (args.size() != kinds.size()) return false;
    std::size_t i = 0;
    for (JavaType kind : kinds)
        if (args[i++].Type() != kind) return false;
    return true;
}

[[noreturn]] void WrongArguments(const std::string& method) {
    throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

// The keys and values (String[] or null) hold `count` entries, or are null when it is 0.
void CheckParameters(const std::string& method, std::int32_t count, const Engine::JavaValue& keys,
                     const Engine::JavaValue& values) {
    for (const Engine::JavaValue* array : {&keys, &values}) {
        // With count 0 a null array passes; with count 2 it falls through to the kind test and
        // fails as wrong arguments.
        if (array->IsNull() && count == 0) continue;
        if (array->Type() != JavaType::StringArray) WrongArguments(method);
        // A negative count fails here too: -1 becomes the largest size_t, which no array's size
        // equals.
        if (array->AsNullableStringArray().size() != static_cast<std::size_t>(count))
            throw Engine::AndroidJavaException("java.lang.ArrayIndexOutOfBoundsException: " + method + " count " +
                                               std::to_string(count));
    }
}

// The SDK's form of an id: the milliseconds of its making, a dash and 19 random digits.
std::string NewUserId() {
    std::random_device device;
    const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) | device();
    // The modulus leaves at most 19 digits, so the padding length below cannot go under zero; 42
    // becomes seventeen zeros and 42.
    std::string digits = std::to_string(random % 10000000000000000000ull);
    digits.insert(0, 19 - digits.size(), '0');
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(now.count()) + "-" + digits;
}

bool IsUserId(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == text.size()) return false;
    // Only the first dash is let through: 17-5 passes, while 1-7-5 fails at its second dash.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dash && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

} // namespace

Engine::JavaValue DesktopAppsflyer::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == METHOD_INIT) {
        if (!IsKinds(args, {JavaType::String, JavaType::Bool})) WrongArguments(method);
        return {};
    }
    if (method == METHOD_SET_CONSENT) {
        if (!IsKinds(args, {JavaType::Bool})) WrongArguments(method);
        return {};
    }
    if (method == METHOD_LOG_RICH_EVENT) {
        if (args.size() != 4 || args[0].Type() != JavaType::String || args[1].Type() != JavaType::Int) WrongArguments(method);
        CheckParameters(method, args[1].AsInt(), args[2], args[3]);
        return {};
    }
    if (method == METHOD_GET_USER_ID) {
        if (!args.empty()) WrongArguments(method);
        return UserId();
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

std::string DesktopAppsflyer::UserId() {
    const std::string file = (std::filesystem::path(Engine::Application::PersistentDataPath()) / USER_ID_FILE).string();
    std::lock_guard lock(_mutex);
    // The id in memory counts only for the file it belongs to; a changed data path leads to a new
    // lookup.
    if (!_userId.empty() && file == _userIdFile) return _userId;
    _userIdFile = file;
    // No stored text leads to a new id silently; text that is not an id is reported and then
    // overwritten.
    if (const std::optional<std::string> stored = Engine::Files::ReadAllText(file)) {
        std::string text = stored->substr(0, stored->find('\n'));
        if (IsUserId(text)) return _userId = std::move(text);
        Engine::Debug::LogWarning("DesktopAppsflyer: the stored id in '" + file + "' is not readable; a new one is made");
    }
    _userId = NewUserId();
    // After a failed write the new id stays in memory, so this run keeps answering with it.
    if (!Engine::Files::WriteAtomically(file, _userId + "\n"))
        Engine::Debug::LogWarning("DesktopAppsflyer: could not keep the id in '" + file + "' (" + Engine::Files::LastError() +
                                  "); it will change at the next start");
    return _userId;
}

} // namespace QKDesktop
