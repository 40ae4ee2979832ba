/*
 * Keeps scheduled notifications in a map by id and drops each one once its fire time has passed.
 * There is no timer: expired entries stay in the map until PendingNotifications prunes them, and
 * the count is taken through that method.
 */
#include "platform/desktop/DesktopLocalNotifications.h"

#include <cstddef>
#include <initializer_list>

#include "common/extensions/DateTimeExtension.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/time/DateTime.h"
#include "framework/android/FoundationJavaSide.h"

namespace QKDesktop {

namespace {

using Cairn::Android::LocalNotificationsJava;
using Engine::JavaType;

// The kinds must match exactly, without widening. The count is compared first, which keeps the
// index within the arguments in the loop.
void Expect(const std::string& method, const std::vector<Engine::JavaValue>& args, std::initializer_list<JavaType> kinds) {
    bool fits = args.size() == kinds.size();
    std::size_t i = 0;
    for (JavaType kind : kinds) {
        if (!fits) break;
        fits = args[i++].Type() == kind;
    }
    if (!fits) throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

// Adds the millisecond part to the whole seconds: 1700000000 s and 250 ms give 1700000000250, the
// unit of fireTimeMillis.
std::int64_t NowMillis() {
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    return Cairn::DateTimeExtension::ToUnixTimestamp(now) * 1000 + now.Millisecond();
}

} // namespace

// An entry due exactly now counts as shown. The time is read once, so all entries are measured
// against the same moment.
void DesktopLocalNotifications::ForgetShown() {
    const std::int64_t now = NowMillis();
    for (auto it = _pending.begin(); it != _pending.end();)
        it = it->second.fireTimeMillis <= now ? _pending.erase(it) : std::next(it);
}

// The reference is to the live map: later schedule and cancel calls show through it, while expired
// entries leave it only on the next call here.
const std::map<std::string, DesktopLocalNotifications::Pending>& DesktopLocalNotifications::PendingNotifications() {
    ForgetShown();
    return _pending;
}

Engine::JavaValue DesktopLocalNotifications::CallStatic(const std::string& method,
                                                        const std::vector<Engine::JavaValue>& args) {
    if (method == LocalNotificationsJava::METHOD_SCHEDULE) {
        // The title and text may be null; the time is a long (an int widens to it).
        if (args.size() != 4 || args[0].Type() != JavaType::String ||
            (args[3].Type() != JavaType::Long && args[3].Type() != JavaType::Int))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        // A fire time already in the past is accepted too; the entry is then dropped by the next
        // count.
        _pending[args[0].AsString()] = Pending{args[1].AsString(), args[2].AsString(), args[3].AsLong()};
        return {};
    }
    if (method == LocalNotificationsJava::METHOD_CANCEL) {
        Expect(method, args, {JavaType::String});
        _pending.erase(args[0].AsString());
        return {};
    }
    if (method == LocalNotificationsJava::METHOD_CANCEL_ALL) {
        Expect(method, args, {});
        _pending.clear();
        return {};
    }
    if (method == LocalNotificationsJava::METHOD_COUNT) {
        Expect(method, args, {});
        return static_cast<int>(PendingNotifications().size());
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace QKDesktop
