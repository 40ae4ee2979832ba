// Local notifications over the Java side's class
// "org.cairn.foundation.localnotifications.LocalNotifications", which keeps and fires them.
#pragma once

#include "framework/notifications/LocalNotifications.h"

namespace Cairn {

class LocalNotifications_Android : public LocalNotifications {
public:
    LocalNotifications_Android() = default;

    // The Java side asks for its permission itself: both answer true, and a request does
    // nothing.
    bool SupportedImpl() const override { return true; }
    bool HasPermissionsImpl() const override { return true; }
    void RequestPermissionsImpl() override {}
    // "schedule" with the fire time as whole seconds since 1970 (UTC) times 1000.
    void ScheduleImpl(const LocalNotification& notification, const Engine::DateTime& date) override;
    void CancelImpl(const std::string& identifier) override;
    void CancelAllImpl() override;
    std::int32_t CountImpl() const override;
};

} // namespace Cairn
