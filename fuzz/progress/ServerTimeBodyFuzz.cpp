// Fuzz target for the server-time check's reply reader: any body the time service may send.
// The reader never throws; it answers a time, the JSON null or malformed, and a time it
// answers is a UTC instant that prints back in the reply format and reads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/TimeChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const ServerTimeReply reply = TimeChecker::ParseServerTimeBody(body);
    switch (reply.kind) {
    case ServerTimeReply::Kind::Null:
    case ServerTimeReply::Kind::Malformed: break;
    case ServerTimeReply::Kind::Time: {
        if (reply.time.Kind() != Engine::DateTimeKind::Utc) std::abort();
        const std::string text = "\"" + reply.time.ToString(TimeChecker::TIME_FORMAT) + "\"";
        const ServerTimeReply again = TimeChecker::ParseServerTimeBody(text);
        if (again.kind != ServerTimeReply::Kind::Time || again.time != reply.time) std::abort();
        break;
    }
    default: std::abort();
    }
    return 0;
}
