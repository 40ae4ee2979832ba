// The desktop's local-notification class of the native plugin set: a desktop shows no
// notifications, so it keeps the scheduled ones as a phone's alarm list would, until their
// key is cancelled.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"

namespace QKDesktop {

// The Java class "com.trandle.QKNotificationManager.QKNotificationManager". Safe from any
// thread.
class DesktopNotifications final : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKNotificationManager.QKNotificationManager";

    // One scheduled notification as the game sent it.
    struct Notification {
        std::string key;
        int id = 0;
        std::string icon;
        std::string title;
        std::string body;
        std::string fireDate;
        int daysRepeat = 0;

        bool operator==(const Notification&) const = default;
    };

    // "QKNotificationInit" () is counted; "QKNotificationScheduleLocalNotification" (String,
    // int, String, String, String, String, int) keeps the notification;
    // "QKNotificationCancelAllLocalNotificationWithKey" (String) drops those of the key. Each
    // answers null; other arguments fail as Java would, and any other method does not exist.
    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    std::size_t InitCount() const;
    // The notifications scheduled and not cancelled, oldest first.
    std::vector<Notification> Scheduled() const;

private:
    mutable std::mutex _mutex;
    std::size_t _initCount = 0;
    std::vector<Notification> _scheduled;
};

} // namespace QKDesktop
