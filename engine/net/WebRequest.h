// Web requests over HTTPS through libcurl: each request runs on a worker thread of its own and
// hands its result to the main loop, where it completes. Only https URLs are fetched; every
// other scheme (http, file, ftp...) is refused before any connection is made, and redirects
// may lead only to https. Tests may allow plain http to 127.0.0.1 for a loopback server.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/AsyncOperation.h"

namespace Engine {

// Limits of one request.
struct WebRequestOptions {
    // Whole transfer, and the connection alone (TLS handshake included), in seconds; 0 means
    // no limit.
    long timeoutSeconds = 60;
    long connectTimeoutSeconds = 15;
    // A body larger than this ends the request with an error instead of filling memory.
    std::size_t maxBytes = 64u * 1024u * 1024u;
    // Keeps the body of an HTTP error status (400 and above) for services whose error
    // answers are meant to be read; Error() still names the status.
    bool keepErrorBody = false;
};

// What one request sends.
struct WebRequestMessage {
    std::string method = "GET"; // "GET", "POST", "PUT", "DELETE", "HEAD"
    std::string url;
    // Sent in this order. Never written to any log (they may carry credentials).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // sent as is; empty: no body
};

// One request. Made only through Send or Get and shared by handle; read it on the main thread.
class WebRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Starts the request `message` describes. A refused message (see RefusalOf) completes at
    // once with the reason in Error() and nothing sent. Otherwise the transfer runs on a worker
    // thread and the request completes on the main loop's next drain after it ends (the next
    // frame); without a runtime it runs on the calling thread and is done when this returns.
    // A POST or PUT without a Content-Type header goes out as
    // "application/x-www-form-urlencoded" (libcurl's default). Never throws.
    static std::shared_ptr<WebRequest> Send(WebRequestMessage message, WebRequestOptions options = {});
    // Send of a GET of `url` with no headers.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

    // Empty when `url` may be fetched, else why not: anything but an https URL with a host is
    // refused, except plain http to the host 127.0.0.1 while the test allowance is on.
    static std::string RefusalOf(const std::string& url);
    // Empty when `message` may be sent, else why not: its URL as RefusalOf says, a method other
    // than the five above, a header name that is not an HTTP token, or a header value holding
    // CR, LF or NUL. The reason names the header's position, never its value.
    static std::string RefusalOf(const WebRequestMessage& message);
    // For tests with a loopback server only: lets plain http to 127.0.0.1 through. Off by default.
    static void SetLoopbackHttpAllowedForTests(bool allowed);
    // For tests only: trust this PEM certificate authority (in place of the system store);
    // empty: back to the system store. Read when a request is sent.
    static void SetTrustedCaForTests(std::string pem);

    const std::string& Method() const { return _message.method; }
    const std::string& Url() const { return _message.url; }
    bool IsDone() const { return _operation.IsDone(); }
    // Completes once the request is over, successful or not.
    const AsyncOperation& Operation() const { return _operation; }
    // Empty on success (valid once done): refusals, transfer failures, HTTP statuses of 400 and
    // above, an oversized body and an abort all set it. Never holds a header value or the body
    // that was sent. Bytes() is empty whenever it is set, except for an HTTP error status
    // with keepErrorBody.
    const std::string& Error() const { return _error; }
    // The HTTP status of the last response, 0 when none arrived.
    long ResponseCode() const { return _responseCode; }
    // The last response's header fields in their order, names as the server wrote them and
    // values without surrounding white space; kept on HTTP error statuses too.
    const Headers& ResponseHeaders() const { return _responseHeaders; }
    // The first value of the response header `name` (case-insensitive), empty when none.
    std::string ResponseHeader(const std::string& name) const;
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::string Text() const { return std::string(_bytes.begin(), _bytes.end()); }

    // Stops a running transfer; the request then completes with an error on the main loop.
    // Nothing for a request that is done. Callable from any thread.
    void Abort() { _shared->aborted = true; }

    WebRequest(WebRequestMessage message, WebRequestOptions options, std::string trustedCa);

    // What the worker fills; the main loop moves it into the request.
    struct Outcome {
        std::string error;
        long responseCode = 0;
        Headers responseHeaders;
        std::vector<std::uint8_t> bytes;
    };
    // Flags the worker reads while it runs.
    struct Shared {
        std::atomic<bool> aborted{false};
    };

private:
    friend class WebRequestThreads;
    // Runs the transfer on the calling thread.
    Outcome Perform() const;
    // Takes the outcome in and completes the operation (main thread).
    void Finish(Outcome outcome);

    WebRequestMessage _message;
    WebRequestOptions _options;
    // The test authority taken when the request was sent; empty: the system store.
    std::string _trustedCa;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    AsyncOperation _operation = AsyncOperation::Make();
    std::string _error;
    long _responseCode = 0;
    Headers _responseHeaders;
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine
