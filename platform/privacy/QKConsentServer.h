// The consent server's transport: one exchange is a request to the settings' base address
// plus a path, with Basic authentication from the settings' credentials and short time-outs,
// answered on the main loop. Credentials travel only over HTTPS with the certificate and the
// host checked (the engine's web request); any other address is refused before anything is
// sent, as is an empty base address, so a game without a configured server sends nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace QKConsentServer {

inline constexpr const char* DEFAULT_HEADER_NAME = "Content-Type";
inline constexpr const char* DEFAULT_HEADER_VALUE = "application/json";
inline constexpr const char* AUTHORIZATION_HEADER_NAME = "Authorization";
inline constexpr long SUCCESS_RESPONSE_CODE = 200;
// The largest reply body read; a larger one fails the exchange.
inline constexpr std::size_t MAX_REPLY_BYTES = 64u * 1024u;

// How long one exchange may take, in seconds.
struct Limits {
    long connectTimeoutSeconds = 5;
    long timeoutSeconds = 10;
};
// The agreement, the two updates and the state request.
inline constexpr Limits DEFAULT_LIMITS{5, 10};
// The terms token keeps its two seconds.
inline constexpr Limits TOKEN_LIMITS{2, 2};

// One request as it leaves the game.
struct Request {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Limits limits;
};

// What came back. `arrived` is false when no reply came (refused, unreachable, timed out,
// oversized); `error` then says why and never holds a credential.
struct Reply {
    bool arrived = false;
    long status = 0;
    std::string body;
    std::string error;

    // A reply whose status is exactly 200.
    bool IsSuccess() const { return arrived && status == SUCCESS_RESPONSE_CODE; }
};

using ReplyHandler = std::function<void(const Reply&)>;
// Sends a request and answers its reply on the main loop.
using Transport = std::function<void(const Request&, ReplyHandler)>;

// Sends `method` to the settings' ServerUri followed by `path`, with the Authorization header
// and, when `withContentType`, "Content-Type: application/json". An empty base address, an
// address the web request refuses (anything but https, except 127.0.0.1 under the test-only
// loopback allowance) and an app id holding ':' answer a failed reply at once without a
// request. Otherwise `handler` runs on the main loop once the exchange is over.
void Send(const std::string& method, const std::string& path, std::string body, bool withContentType, Limits limits,
          ReplyHandler handler);

// The header value "Basic " + base64(appId ":" secret) of the settings' credentials (the
// development secret in a development build). For the transport only; never logged.
std::string DefaultCredentials();

// Replaces the web request (tests record and answer with it); an empty one restores it.
// The replacement belongs to the runtime.
void SetTransportForTests(Transport transport);

} // namespace QKConsentServer
