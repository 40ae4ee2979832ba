// The desktop's notification class: registered with the desktop's Java side under the plugin
// set's class name, it keeps the notifications the game schedules until their key is
// cancelled, and refuses calls a phone's class would not take.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/time/DateTime.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/native/QKNotificationManager.h"

namespace {

using QKDesktop::DesktopNotifications;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    ~DesktopNotificationsTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_F(DesktopNotificationsTest, RegisteredByTheDesktopSide_KeepsScheduledNotificationsUntilTheirKeyIsCancelled) {
    QKDesktop::RegisterDesktopJavaSide({});
    auto desktop =
        std::dynamic_pointer_cast<DesktopNotifications>(Engine::JavaBridge::FindClass(DesktopNotifications::JAVA_CLASS));
    ASSERT_TRUE(desktop);
    QKNotificationManager::Init();
    EXPECT_EQ(desktop->InitCount(), 1u);

    const Engine::DateTime date(2021, 5, 10, 23, 0, 0, 0, Engine::DateTimeKind::Utc);
    QKNotificationManager::ScheduleLocalNotification("daily", 1, "bell.png", "Title", "Body", date, 1);
    QKNotificationManager::ScheduleLocalNotification("offline", 2, "gem.png", "Gems", "Collect", date, 0);
    QKNotificationManager::ScheduleLocalNotification("daily", 3, "bell.png", "Title", "Again", date, 1);
    ASSERT_EQ(desktop->Scheduled().size(), 3u);
    EXPECT_EQ(desktop->Scheduled()[1],
              (DesktopNotifications::Notification{"offline", 2, "gem", "Gems", "Collect", "2021-05-10T23:00:00.0000000Z", 0}));

    QKNotificationManager::CancelAllLocalNotification("daily");
    ASSERT_EQ(desktop->Scheduled().size(), 1u);
    EXPECT_EQ(desktop->Scheduled()[0].key, "offline");
}

TEST_F(DesktopNotificationsTest, OtherMethodsAndArgumentKinds_FailAsJavaWould) {
    DesktopNotifications desktop;
    EXPECT_THROW(desktop.CallStatic("QKNotificationCancelAll", {}), Engine::AndroidJavaException);
    EXPECT_THROW(desktop.CallStatic("QKNotificationInit", {1}), Engine::AndroidJavaException);
    EXPECT_THROW(desktop.CallStatic("QKNotificationCancelAllLocalNotificationWithKey", {}), Engine::AndroidJavaException);
    // The date as a number, as a culture-bound caller might send it, is not the Java method.
    EXPECT_THROW(desktop.CallStatic("QKNotificationScheduleLocalNotification", {"k", 1, "i", "t", "b", 12345LL, 0}),
                 Engine::AndroidJavaException);
    EXPECT_TRUE(desktop.Scheduled().empty());
}

} // namespace
