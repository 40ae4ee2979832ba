// Local notifications through the native plugin set's notification class: start-up, one
// scheduled notification per call, and cancelling all notifications of a key.
#pragma once

#include <string>

#include "engine/time/DateTime.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"

// The wrapper of "com.trandle.QKNotificationManager.QKNotificationManager"; static, main
// thread only. Java errors reach the caller as Engine::AndroidJavaException.
class QKNotificationManager : public QKAndroidJavaSingletone<QKNotificationManager> {
public:
    static constexpr const char* METHOD_INIT = "QKNotificationInit";
    static constexpr const char* METHOD_SCHEDULE_LOCAL_NOTIFICATION = "QKNotificationScheduleLocalNotification";
    static constexpr const char* METHOD_CANCEL_ALL_LOCAL_NOTIFICATION_WITH_KEY =
        "QKNotificationCancelAllLocalNotificationWithKey";
    // The text form of the fire date: ISO 8601 round-trip ("2021-05-10T23:00:00.0000000Z"
    // for UTC, with the offset for local time), which reads back the same in every locale.
    static constexpr const char* FIRE_DATE_FORMAT = "o";

    QKNotificationManager() = delete;

    // The Java start-up call, without arguments.
    static void Init();
    // Schedules one notification: the Java call with the key, the id, the icon's file name
    // without folder or extension ("bell.png" goes as "bell"), the title, the body, the fire
    // date as ISO 8601 text (FIRE_DATE_FORMAT) and the repeat in days (an int).
    static void ScheduleLocalNotification(const std::string& notificationKey, int notificationId,
                                          const std::string& iconFileName, const std::string& title,
                                          const std::string& alertBody, Engine::DateTime fireDate, int daysRepeat);
    // Cancels every notification scheduled with the key.
    static void CancelAllLocalNotification(const std::string& notificationKey);

    // The file name without its folder and its last extension, as the Java side names its
    // resources: "icons/bell.png" -> "bell", "bell" -> "bell".
    static std::string IconName(const std::string& iconFileName);
};
