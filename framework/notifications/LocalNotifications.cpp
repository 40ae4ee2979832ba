/*
 * Scheduling first passes a date check, and only a future date reaches the platform instance; the
 * other operations forward straight to it. The instance sits in the per-runtime service state and
 * is built by whichever call needs it first.
 */
#include "framework/notifications/LocalNotifications.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/host/CairnFoundation.h"
#include "framework/notifications/LocalNotifications_Android.h"

namespace Cairn {

namespace {

struct LocalNotificationsState {
    std::unique_ptr<LocalNotifications> instance;
};

} // namespace

LocalNotifications& LocalNotifications::Instance() {
    LocalNotificationsState& state = Engine::ServiceState<LocalNotificationsState>();
    if (!state.instance) {
        // Must come before the instance is stored: once the slot is filled, later calls skip this
        // check.
        CairnFoundation::AssertStarted();
        state.instance = std::make_unique<LocalNotifications_Android>();
    }
    return *state.instance;
}

bool LocalNotifications::Supported() { return Instance().SupportedImpl(); }
bool LocalNotifications::HasPermissions() { return Instance().HasPermissionsImpl(); }
void LocalNotifications::RequestPermissions() { Instance().RequestPermissionsImpl(); }
void LocalNotifications::Cancel(const std::string& identifier) { Instance().CancelImpl(identifier); }
void LocalNotifications::CancelAll() { Instance().CancelAllImpl(); }
std::int32_t LocalNotifications::Count() { return Instance().CountImpl(); }

bool LocalNotifications::IsInFuture(const Engine::DateTime& date) {
    // Both sides are in UTC, so a local date compares correctly. The comparison is strict: a date
    // equal to the current time is refused, one tick later is accepted.
    if (date.ToUniversalTime() > Engine::DateTime::UtcNow()) return true;
    Engine::Debug::LogWarning(PAST_DATE_WARNING);
    return false;
}

void LocalNotifications::Schedule(const LocalNotification& notification, const Engine::DateTime& date) {
    // Tested before Instance(), so a refused date neither creates the instance nor triggers the
    // foundation check.
    if (!IsInFuture(date)) return;
    Instance().ScheduleImpl(notification, date);
}

void LocalNotifications::Schedule(const std::string& identifier, const std::string& text,
                                  const Engine::DateTime& date) {
    if (!IsInFuture(date)) return;
    // The two-argument constructor fills the title from the app profile.
    Instance().ScheduleImpl(LocalNotification(identifier, text), date);
}

} // namespace Cairn
