#include "progress/TimeChecker.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/net/WebRequest.h"
#include "progress/StatisticsManager.h"
#include "progress/TimeCheckerSettings.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

// A reply is one short JSON string; anything far longer is not one and is not read into memory.
constexpr std::size_t MAX_REPLY_BYTES = 4 * 1024;

// RFC 3986's unreserved characters, which a query value carries as they are.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

} // namespace

std::string TimeChecker::ServerUrl(const std::string& baseAddress, std::string_view version) {
    std::string_view base = baseAddress;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    if (base.empty()) return {};
    return std::string(base) + SERVER_URL + PercentEncoded(version);
}

ServerTimeReply TimeChecker::ParseServerTimeBody(std::string_view body) {
    ServerTimeReply reply;
    // Only a string or null can be a reply: anything else is turned down before the JSON
    // reader builds it (deeply nested arrays and the like).
    const std::size_t first = body.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos || (body[first] != '"' && body[first] != 'n')) return reply;
    // No exceptions: a body that is not JSON reads as discarded.
    const nlohmann::json value = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_null()) {
        reply.kind = ServerTimeReply::Kind::Null;
        return reply;
    }
    if (!value.is_string()) return reply;
    const std::optional<Engine::DateTime> time =
        Engine::DateTime::ParseExact(value.get_ref<const std::string&>(), TIME_FORMAT, Engine::DateTimeStyles::AdjustToUniversal);
    if (!time) return reply;
    reply.kind = ServerTimeReply::Kind::Time;
    reply.time = *time;
    return reply;
}

Engine::Routine TimeChecker::CheckServerTime(std::function<void()> callback) {
    const TimeCheckerSettings& settings = *TimeCheckerSettings::Instance();
    const std::string url = ServerUrl(settings.baseAddress, Engine::Application::Version());
    if (url.empty()) {
        // No service configured: as a device without network.
        if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetCurrentTimeState(TimeState::Undefined);
        if (callback) callback();
        co_return;
    }

    Engine::WebRequestOptions options;
    options.connectTimeoutSeconds = settings.ConnectTimeoutSeconds();
    options.timeoutSeconds = settings.TimeoutSeconds();
    options.maxBytes = MAX_REPLY_BYTES;
    const std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url, options);
    co_await request->Operation();

    // The manager is looked up again: frames have passed.
    StatisticsManager* statistics = StatisticsManager::Instance();
    if (statistics) {
        if (!request->Error().empty()) {
            CustomDebug::LogWarning("TimeChecker: no server time: " + request->Error());
            statistics->SetCurrentTimeState(TimeState::Undefined);
        } else {
            const ServerTimeReply reply = ParseServerTimeBody(request->Text());
            switch (reply.kind) {
            case ServerTimeReply::Kind::Null: statistics->SetCurrentTimeState(TimeState::Undefined); break;
            case ServerTimeReply::Kind::Malformed:
                CustomDebug::LogWarning("TimeChecker: the time service's reply is not a time; the time state stays");
                break;
            case ServerTimeReply::Kind::Time: {
                // Compared as instants: a correct clock in any zone, and across a daylight-saving
                // switch, is no lead at all.
                const Engine::DateTime utcNow = Engine::DateTime::UtcNow();
                const Engine::TimeSpan cheated = utcNow - reply.time;
                statistics->SetCheatedTime(cheated);
                statistics->SetLastRealUtcDate(utcNow - cheated);
                break;
            }
            }
        }
    }
    if (callback) callback();
}

Engine::DateTime TimeChecker::CurrentTime() { return Engine::DateTime::Now(); }

Engine::DateTime TimeChecker::LastRealUtcDate() {
    return CustomPlayerPrefs::GetDateTime(StatisticsManager::LAST_REAL_UTC_DATE_KEY, Engine::DateTime::MinValue());
}
