#include "common/extensions/DateTimeExtension.h"

namespace Cairn {

const Engine::DateTime& DateTimeExtension::UnixEpoch() {
    static const Engine::DateTime epoch(1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    return epoch;
}

std::int64_t DateTimeExtension::ToUnixTimestamp(const Engine::DateTime& date) {
    const Engine::TimeSpan sinceEpoch = date.ToUniversalTime() - UnixEpoch();
    // Integer ticks: exact, where a double of seconds would round far from the epoch.
    return sinceEpoch.Ticks() / Engine::TimeSpan::TicksPerSecond;
}

} // namespace Cairn
