/*
 * Translates the facade's operations into static calls on the Java-side wrapper, holding no state
 * here, so pending notifications and their count live on the Java side.
 */
#include "framework/notifications/LocalNotifications_Android.h"

#include "common/extensions/DateTimeExtension.h"
#include "framework/android/FoundationJavaSide.h"

namespace Cairn {

using Android::LocalNotificationsJava;

void LocalNotifications_Android::ScheduleImpl(const LocalNotification& notification, const Engine::DateTime& date) {
    // The time is cut to whole seconds before scaling, so the value passed always ends in 000: 90
    // seconds after 1970 becomes 90000.
    LocalNotificationsJava::Schedule(notification.Identifier(), notification.Title(), notification.Text(),
                                     DateTimeExtension::ToUnixTimestamp(date) * 1000);
}

void LocalNotifications_Android::CancelImpl(const std::string& identifier) { LocalNotificationsJava::Cancel(identifier); }

void LocalNotifications_Android::CancelAllImpl() { LocalNotificationsJava::CancelAll(); }

std::int32_t LocalNotifications_Android::CountImpl() const { return LocalNotificationsJava::Count(); }

} // namespace Cairn
