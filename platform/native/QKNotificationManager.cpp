#include "platform/native/QKNotificationManager.h"

void QKNotificationManager::Init() { CallStatic(METHOD_INIT); }

void QKNotificationManager::ScheduleLocalNotification(const std::string& notificationKey, int notificationId,
                                                      const std::string& iconFileName, const std::string& title,
                                                      const std::string& alertBody, Engine::DateTime fireDate,
                                                      int daysRepeat) {
    CallStatic(METHOD_SCHEDULE_LOCAL_NOTIFICATION, {notificationKey, notificationId, IconName(iconFileName), title,
                                                    alertBody, fireDate.ToString(FIRE_DATE_FORMAT), daysRepeat});
}

void QKNotificationManager::CancelAllLocalNotification(const std::string& notificationKey) {
    CallStatic(METHOD_CANCEL_ALL_LOCAL_NOTIFICATION_WITH_KEY, {notificationKey});
}

std::string QKNotificationManager::IconName(const std::string& iconFileName) {
    const std::size_t slash = iconFileName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? iconFileName : iconFileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
