/*
 * Records vibration requests under a mutex instead of playing them, so that the count and the last
 * request can be read from any thread.
 */
#include "platform/desktop/DesktopVibration.h"

#include "engine/java/AndroidJavaException.h"

namespace QKDesktop {

namespace {

constexpr const char* METHOD_PLAY_VIBRATION = "QKVibrationManagerPlayVibration";

} // namespace

Engine::JavaValue DesktopVibration::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method != METHOD_PLAY_VIBRATION) throw Engine::AndroidJavaException::NoSuchMethod(method);
    if (args.size() != 3 || args[0].Type() != Engine::JavaType::Long || args[1].Type() != Engine::JavaType::Int ||
        args[2].Type() != Engine::JavaType::Bool)
        throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
    // The arguments are converted before the lock is taken, so a call that throws leaves the
    // record untouched.
    Vibration vibration{args[0].To<long long>(method), args[1].To<int>(method), args[2].To<bool>(method)};
    std::lock_guard lock(_mutex);
    ++_playCount;
    _last = vibration;
    return {};
}

std::size_t DesktopVibration::PlayCount() const {
    std::lock_guard lock(_mutex);
    return _playCount;
}

// Returns a copy made under the lock. PlayCount locks separately, so a vibration may be recorded
// between the two reads.
std::optional<DesktopVibration::Vibration> DesktopVibration::Last() const {
    std::lock_guard lock(_mutex);
    return _last;
}

} // namespace QKDesktop
