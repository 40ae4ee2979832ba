// DateTimeExtension: dates as Unix timestamps, as the local notifications schedule them.
#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"

namespace Cairn {

// Static conversions of Engine::DateTime.
class DateTimeExtension {
public:
    // 1970-01-01 00:00:00 UTC; made on first use.
    static const Engine::DateTime& UnixEpoch();

    // Whole seconds from the epoch to `date` taken in UTC (a date without a zone counts as
    // local time), the fraction cut toward zero. Signed, so a date before the epoch gives a
    // negative count instead of wrapping to a huge one.
    static std::int64_t ToUnixTimestamp(const Engine::DateTime& date);
};

} // namespace Cairn
