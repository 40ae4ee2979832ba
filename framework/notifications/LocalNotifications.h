// The framework's local notifications facade: schedule a notification under an identifier for
// a time, cancel one or all, count the pending ones. The static operations forward to the
// ...Impl operations of one instance per runtime, made on first use: the Android one, over the
// Java side's local notifications class (on the desktop the desktop Java side keeps them in
// memory and never shows them). LocalNotifications_Dummy is the one for a machine without any
// native layer. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "framework/notifications/LocalNotification.h"

namespace Cairn {

class LocalNotifications {
public:
    // Logged when a date is refused.
    static constexpr const char* PAST_DATE_WARNING =
        "Failed to schedule notification because specified date is less than or equal to DateTime.Now";

    virtual ~LocalNotifications() = default;

    // The runtime's instance, made on first use; the first use throws std::logic_error while
    // the foundation has not started (CairnFoundation::AssertStarted).
    static LocalNotifications& Instance();

    static bool Supported();
    static bool HasPermissions();
    static void RequestPermissions();
    // Schedules the notification for `date` (taken in UTC; a date without a zone counts as
    // local time). A date at or before the current UTC time is refused with PAST_DATE_WARNING
    // and nothing reaches the instance.
    static void Schedule(const LocalNotification& notification, const Engine::DateTime& date);
    // The same with a notification made of the identifier and the text.
    static void Schedule(const std::string& identifier, const std::string& text, const Engine::DateTime& date);
    static void Cancel(const std::string& identifier);
    static void CancelAll();
    static std::int32_t Count();

    // --- what each platform implements ---
    virtual bool SupportedImpl() const = 0;
    virtual bool HasPermissionsImpl() const = 0;
    virtual void RequestPermissionsImpl() = 0;
    virtual void ScheduleImpl(const LocalNotification& notification, const Engine::DateTime& date) = 0;
    virtual void CancelImpl(const std::string& identifier) = 0;
    virtual void CancelAllImpl() = 0;
    virtual std::int32_t CountImpl() const = 0;

protected:
    LocalNotifications() = default;

private:
    // False, with the warning logged, for a date that is not in the future.
    static bool IsInFuture(const Engine::DateTime& date);
};

} // namespace Cairn
