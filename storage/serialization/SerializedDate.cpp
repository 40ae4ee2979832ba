/*
 * Converts dates to and from two stored forms, a count of milliseconds and ISO text, by tick
 * arithmetic around the Unix epoch and by fixed format strings. A number out of range throws,
 * while text that fits no format answers none.
 */
#include "storage/serialization/SerializedDate.h"

#include <stdexcept>

#include "storage/storages/StorageExceptions.h"

namespace Cairn::SerializedDate {

std::int64_t ToUnixMilliseconds(const Engine::DateTime& date) {
    const Engine::DateTime utc = date.Kind() == Engine::DateTimeKind::Utc ? date : date.ToUniversalTime();
    // Integer division drops the fraction toward zero, so half a millisecond before the epoch
    // gives 0, not -1.
    return (utc.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond;
}

Engine::DateTime FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t minMs = (Engine::DateTime::MinTicks - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t maxMs = (Engine::DateTime::MaxTicks - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerMillisecond;
    // Checked before the multiplication below, which could overflow for a large input.
    if (milliseconds < minMs || milliseconds > maxMs) {
        throw SerializationException("Date-time " + std::to_string(milliseconds) + " ms is outside the calendar's range.");
    }
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks + milliseconds * Engine::TimeSpan::TicksPerMillisecond,
                            Engine::DateTimeKind::Utc);
}

std::string ToIsoText(const Engine::DateTime& date) { return date.ToString("o"); }

std::optional<Engine::DateTime> ParseIsoText(std::string_view text) {
    for (std::string_view format : {"o", "yyyy'-'MM'-'dd'T'HH':'mm':'ssK"}) {
        // "2024-05-01T09:00:00+02:00" has no fraction, fits the second format and gives 07:00 UTC.
        if (auto parsed = Engine::DateTime::ParseExact(text, format, Engine::DateTimeStyles::AdjustToUniversal)) {
            return parsed;
        }
    }
    return std::nullopt;
}

} // namespace Cairn::SerializedDate
