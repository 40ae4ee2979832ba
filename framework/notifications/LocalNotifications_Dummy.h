// Local notifications where no native layer exists: unsupported, nothing is ever pending.
#pragma once

#include "framework/notifications/LocalNotifications.h"

namespace Cairn {

class LocalNotifications_Dummy : public LocalNotifications {
public:
    LocalNotifications_Dummy() = default;

    bool SupportedImpl() const override { return false; }
    bool HasPermissionsImpl() const override { return true; }
    void RequestPermissionsImpl() override {}
    void ScheduleImpl(const LocalNotification&, const Engine::DateTime&) override {}
    void CancelImpl(const std::string&) override {}
    void CancelAllImpl() override {}
    std::int32_t CountImpl() const override { return 0; }
};

} // namespace Cairn
