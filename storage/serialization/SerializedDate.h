// How the object serializer writes dates: BSON UTC date-times (milliseconds since
// 1970-01-01, the published format) and, in JSON, ISO 8601 round-trip text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace Cairn::SerializedDate {

// The instant as milliseconds since the Unix epoch, truncated toward zero. Unspecified
// and local dates are taken as local time and converted to UTC first.
std::int64_t ToUnixMilliseconds(const Engine::DateTime& date);
// The UTC date of a BSON date-time; values beyond the calendar's range throw
// SerializationException.
Engine::DateTime FromUnixMilliseconds(std::int64_t milliseconds);

// "2024-05-01T09:00:00.0000000Z" for UTC, with the offset for local, without zone for
// unspecified dates.
std::string ToIsoText(const Engine::DateTime& date);
// Reads the text of ToIsoText, with or without fraction; a zone makes the date UTC.
std::optional<Engine::DateTime> ParseIsoText(std::string_view text);

} // namespace Cairn::SerializedDate
