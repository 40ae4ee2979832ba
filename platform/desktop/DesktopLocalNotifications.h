// The desktop's local notifications class of the framework's Java side: the pending
// notifications are kept in memory for the run and never shown.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "org.cairn.foundation.localnotifications.LocalNotifications" on the desktop. Main thread only.
//   "schedule"(id, title, text, fire time in Unix milliseconds): keeps the notification under
//     its id, replacing one scheduled under the same id.
//   "cancel"(id): forgets it; "cancelAll"(): forgets every one.
//   "count"(): how many are pending, that is due after the engine's current UTC time (one
//     whose time has come would have been shown and is forgotten).
// Other methods, or other arguments, throw NoSuchMethodError.
class DesktopLocalNotifications : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "org.cairn.foundation.localnotifications.LocalNotifications";

    struct Pending {
        std::string title;
        std::string text;
        std::int64_t fireTimeMillis = 0;
    };

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The pending notifications by id.
    const std::map<std::string, Pending>& PendingNotifications();

private:
    void ForgetShown();

    std::map<std::string, Pending> _pending;
};

} // namespace QKDesktop
