// The plugin set's small managers: the notification calls with the icon's bare name and the
// fire date as locale-independent ISO 8601 text, the native popups' callback keys running
// once, their texts, and the memory warning reaching only registered callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "platform/native/QKMemoryWarningManager.h"
#include "platform/native/QKNotificationManager.h"
#include "platform/native/QKSystemPopupManager.h"

namespace {

using Engine::JavaType;

// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens.
bool IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

class QKNativeManagersTest : public ::testing::Test {
protected:
    ~QKNativeManagersTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

// ---- notifications ----------------------------------------------------------------------

TEST_F(QKNativeManagersTest, Notifications_ScheduleSendsSevenArgumentsWithTheIconsBareName) {
    auto java = Engine::FakeJavaClass::Install("com.trandle.QKNotificationManager.QKNotificationManager");
    struct Case {
        const char* icon;
        const char* sent;
    };
    for (const Case& c : {Case{"bell.png", "bell"}, Case{"icons/bell.png", "bell"}, Case{"bell", "bell"},
                          Case{"bell.big.png", "bell.big"}, Case{"", ""}}) {
        SCOPED_TRACE(c.icon);
        QKNotificationManager::ScheduleLocalNotification("daily", 7, c.icon, "Come back", "A picture waits",
                                                         Engine::DateTime(2021, 5, 10, 23, 0, 0, 0, Engine::DateTimeKind::Utc), 1);
        const auto args = java->LastArgs(QKNotificationManager::METHOD_SCHEDULE_LOCAL_NOTIFICATION);
        ASSERT_TRUE(args);
        ASSERT_EQ(args->size(), 7u);
        EXPECT_EQ((*args)[0].To<std::string>("key"), "daily");
        EXPECT_EQ((*args)[1].Type(), JavaType::Int);
        EXPECT_EQ((*args)[1].To<int>("id"), 7);
        EXPECT_EQ((*args)[2].To<std::string>("icon"), c.sent);
        EXPECT_EQ((*args)[3].To<std::string>("title"), "Come back");
        EXPECT_EQ((*args)[4].To<std::string>("body"), "A picture waits");
        EXPECT_EQ((*args)[6].Type(), JavaType::Int);
        EXPECT_EQ((*args)[6].To<int>("days"), 1);
    }

    QKNotificationManager::Init();
    EXPECT_EQ(java->CallCount(QKNotificationManager::METHOD_INIT), 1u);
    EXPECT_TRUE(java->LastArgs(QKNotificationManager::METHOD_INIT)->empty());
    QKNotificationManager::CancelAllLocalNotification("daily");
    const auto cancelled = java->LastArgs(QKNotificationManager::METHOD_CANCEL_ALL_LOCAL_NOTIFICATION_WITH_KEY);
    ASSERT_TRUE(cancelled);
    ASSERT_EQ(cancelled->size(), 1u);
    EXPECT_EQ((*cancelled)[0].To<std::string>("key"), "daily");
}

// The date goes as ISO 8601 text that reads back to the same instant, not as a culture's
// general date text ("05/10/2021 23:00:00" reads as October in half the world).
TEST_F(QKNativeManagersTest, Notifications_FireDateGoesAsIso8601TextThatReadsBack) {
    auto java = Engine::FakeJavaClass::Install("com.trandle.QKNotificationManager.QKNotificationManager");
    Engine::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* name;
        Engine::DateTime date;
        const char* text;
    };
    for (const Case& c : {Case{"utc", Engine::DateTime(2021, 5, 10, 23, 0, 0, 0, Engine::DateTimeKind::Utc), "2021-05-10T23:00:00.0000000Z"},
                          Case{"local summer time", Engine::DateTime(2021, 5, 10, 9, 30, 5, 250, Engine::DateTimeKind::Local),
                               "2021-05-10T09:30:05.2500000+02:00"},
                          Case{"local winter time", Engine::DateTime(2021, 12, 1, 18, 0, 0, 0, Engine::DateTimeKind::Local),
                               "2021-12-01T18:00:00.0000000+01:00"}}) {
        SCOPED_TRACE(c.name);
        QKNotificationManager::ScheduleLocalNotification("daily", 1, "bell.png", "t", "b", c.date, 0);
        const auto args = java->LastArgs(QKNotificationManager::METHOD_SCHEDULE_LOCAL_NOTIFICATION);
        ASSERT_TRUE(args);
        ASSERT_EQ((*args)[5].Type(), JavaType::String);
        const std::string text = (*args)[5].To<std::string>("fireDate");
        EXPECT_EQ(text, c.text);
        const auto read = Engine::DateTime::ParseExact(text, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->ToUniversalTime(), c.date.ToUniversalTime());
    }
}

// ---- native popups ----------------------------------------------------------------------

TEST_F(QKNativeManagersTest, SystemPopups_ACallbackKeyRunsItsCallbackOnce) {
    int first = 0, second = 0;
    const std::string firstKey = QKSystemPopupManager::CheckCallback([&] { ++first; });
    const std::string secondKey = QKSystemPopupManager::CheckCallback([&] { ++second; });
    EXPECT_TRUE(IsGuidText(firstKey)) << firstKey;
    EXPECT_NE(firstKey, secondKey);
    EXPECT_EQ(QKSystemPopupManager::PendingCallbacks(), 2u);

    QKSystemPopupManager::PopUpManagerCallback(firstKey);
    QKSystemPopupManager::PopUpManagerCallback(firstKey);
    EXPECT_EQ(first, 1) << "the second answer with the same key does nothing";
    EXPECT_EQ(second, 0);
    QKSystemPopupManager::PopUpManagerCallback("");
    QKSystemPopupManager::PopUpManagerCallback("not-a-key");
    EXPECT_EQ(QKSystemPopupManager::PendingCallbacks(), 1u) << "unknown and empty keys are ignored";
    QKSystemPopupManager::PopUpManagerCallback(secondKey);
    EXPECT_EQ(second, 1);

    EXPECT_EQ(QKSystemPopupManager::CheckCallback({}), "") << "no callback, no key";
    EXPECT_EQ(QKSystemPopupManager::PendingCallbacks(), 0u);
}

TEST_F(QKNativeManagersTest, SystemPopups_TextsAreLocalisedOrTheKeyItself) {
    Engine::LocalizationManager::Instance().SetLanguage("en");
    EXPECT_EQ(QKSystemPopupManager::CheckText(""), "");
    EXPECT_EQ(QKSystemPopupManager::CheckText("Common.NoInternetConnection"), "No internet connection");
    EXPECT_EQ(QKSystemPopupManager::CheckText("Plain words"), "Plain words");
    EXPECT_FALSE(QKSystemPopupManager::Initialized());
    QKSystemPopupManager::ShowPopUp("t", "m", "ok", [] {});
    EXPECT_TRUE(QKSystemPopupManager::Initialized());
}

// ---- memory warnings --------------------------------------------------------------------

TEST_F(QKNativeManagersTest, MemoryWarning_ReachesRegisteredCallbacksUntilTheyUnregister) {
    int warnings = 0;
    const QKMemoryWarningManager::Callback callback([&warnings] { ++warnings; });
    EXPECT_FALSE(QKMemoryWarningManager::Initialized());
    QKMemoryWarningManager::RegisterMemoryWarning(callback);
    EXPECT_TRUE(QKMemoryWarningManager::Initialized());
    QKMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(warnings, 1);
    QKMemoryWarningManager::UnregisterMemoryWarning(callback);
    QKMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(warnings, 1);
}

} // namespace
