/*
 * Records the notification calls in memory, under a mutex, where InitCount and Scheduled can read
 * them back. CallStatic checks the argument kinds before it changes anything, so a rejected call
 * leaves the records as they were. Fire dates are kept as text and not acted on, so an entry
 * leaves the list through a cancel with its key.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/java/AndroidJavaException.h"

namespace QKDesktop {

namespace {

constexpr const char* METHOD_INIT = "QKNotificationInit";
constexpr const char* METHOD_SCHEDULE = "QKNotificationScheduleLocalNotification";
constexpr const char* METHOD_CANCEL = "QKNotificationCancelAllLocalNotificationWithKey";

// Whether the arguments are exactly of these kinds.
bool Matches(const std::vector<Engine::JavaValue>& args, std::initializer_list<Engine::JavaType> types) {
    // Comparing the counts first keeps the index within the arguments in the loop below.
    if (args.size() != types.size()) return false;
    std::size_t i = 0;
    for (Engine::JavaType type : types)
        if (args[i++].Type() != type) return false;
    return true;
}

} // namespace

Engine::JavaValue DesktopNotifications::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    using Engine::JavaType;
    if (method == METHOD_INIT) {
        if (!args.empty()) throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        std::lock_guard lock(_mutex);
        ++_initCount;
        return {};
    }
    if (method == METHOD_SCHEDULE) {
        if (!Matches(args, {JavaType::String, JavaType::Int, JavaType::String, JavaType::String, JavaType::String,
                            JavaType::String, JavaType::Int}))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        // The order follows Notification's fields. Four strings stand in a row there (icon, title,
        // body, fire date), so swapping two of them would still compile.
        Notification notification{args[0].To<std::string>(method), args[1].To<int>(method), args[2].To<std::string>(method),
                                  args[3].To<std::string>(method), args[4].To<std::string>(method),
                                  args[5].To<std::string>(method), args[6].To<int>(method)};
        std::lock_guard lock(_mutex);
        // Nothing is replaced: scheduling the same key and id twice keeps two entries, and one
        // cancel of that key removes both.
        _scheduled.push_back(std::move(notification));
        return {};
    }
    if (method == METHOD_CANCEL) {
        if (!Matches(args, {JavaType::String})) throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        const std::string key = args[0].To<std::string>(method);
        std::lock_guard lock(_mutex);
        // Cancelling a key that has no entries is not an error and leaves the list unchanged.
        std::erase_if(_scheduled, [&key](const Notification& each) { return each.key == key; });
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

std::size_t DesktopNotifications::InitCount() const {
    std::lock_guard lock(_mutex);
    return _initCount;
}

std::vector<DesktopNotifications::Notification> DesktopNotifications::Scheduled() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads schedule
    // or cancel.
    return _scheduled;
}

} // namespace QKDesktop
