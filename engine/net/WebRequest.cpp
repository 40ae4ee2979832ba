#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

std::atomic<bool> g_loopbackHttpAllowed{false};

// The certificate authority tests trust in place of the system store; read when a request is
// sent, so a running transfer keeps the one it started with.
std::mutex g_trustedCaMutex;
std::string g_trustedCa;

constexpr const char* kLoopbackHost = "127.0.0.1";

// The response header fields kept of one response; past this the request fails.
constexpr std::size_t kMaxHeaderBytes = 1024u * 1024u;

// What the error text shows in place of a header value or the body that was sent.
constexpr const char* kHidden = "<hidden>";

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme and host of `url` as libcurl reads them (the same parser that will fetch it).
bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* handle = curl_url();
    if (!handle) return false;
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
        scheme = part;
        curl_free(part);
        part = nullptr;
    } else {
        ok = false;
    }
    if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(handle);
    return ok;
}

bool IsKnownMethod(const std::string& method) {
    static constexpr const char* kMethods[] = {"GET", "POST", "PUT", "DELETE", "HEAD"};
    return std::any_of(std::begin(kMethods), std::end(kMethods), [&](const char* m) { return method == m; });
}

// A header field name: one or more of the characters HTTP allows in a token.
bool IsToken(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) continue;
        if (std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
    }
    return true;
}

// A header field value: anything but control characters (a tab is fine), so no value can end
// the header early or start another.
bool IsFieldValue(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7f;
    });
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Replaces every occurrence of `secret` in `text` (secrets shorter than four characters are
// left, as they would blank out ordinary words and numbers).
void Hide(std::string& text, const std::string& secret) {
    if (secret.size() < 4) return;
    const std::string_view hidden(kHidden);
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + hidden.size()))
        text.replace(at, secret.size(), hidden);
}

struct Transfer {
    const WebRequest::Shared* shared = nullptr;
    std::size_t maxBytes = 0;
    bool oversized = false;
    std::vector<std::uint8_t> bytes;
    std::size_t headerBytes = 0;
    bool headersOversized = false;
    WebRequest::Headers headers;
};

// Keeps the fields of the last response: a status line starts a new response (a redirect, or
// an interim 100), so what came before it is dropped.
std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->headers.clear();
        transfer->headerBytes = 0;
        return length;
    }
    transfer->headerBytes += length;
    if (transfer->headerBytes > kMaxHeaderBytes) {
        transfer->headersOversized = true;
        return 0;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return length; // the blank end line
    transfer->headers.emplace_back(std::string(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    return length;
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const std::size_t length = size * count;
    if (transfer->bytes.size() + length > transfer->maxBytes) {
        transfer->oversized = true;
        return 0;
    }
    transfer->bytes.insert(transfer->bytes.end(), data, data + length);
    return length;
}

int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->shared->aborted ? 1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Worker threads: one per running request, joined when the runtime goes
// ---------------------------------------------------------------------------

// The runtime's running transfers. Destroyed with the runtime's services, before its
// main-thread queue: it aborts what still runs and joins every worker.
class WebRequestThreads {
public:
    explicit WebRequestThreads(Runtime& runtime) : _runtime(runtime) {}
    ~WebRequestThreads() {
        for (Worker& worker : _workers) worker.shared->aborted = true;
        for (Worker& worker : _workers)
            if (worker.thread.joinable()) worker.thread.join();
    }
    WebRequestThreads(const WebRequestThreads&) = delete;
    WebRequestThreads& operator=(const WebRequestThreads&) = delete;

    void Start(std::shared_ptr<WebRequest> request) {
        Reap();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        Worker worker;
        worker.finished = finished;
        worker.shared = request->_shared;
        Runtime* runtime = &_runtime;
        worker.thread = std::thread([runtime, request = std::move(request), finished] {
            auto outcome = std::make_shared<WebRequest::Outcome>(request->Perform());
            runtime->MainThread().Post([request, outcome] { request->Finish(std::move(*outcome)); });
            *finished = true;
        });
        _workers.push_back(std::move(worker));
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
        std::shared_ptr<WebRequest::Shared> shared;
    };

    // Joins the workers that are over, so a long run keeps no dead threads.
    void Reap() {
        for (std::size_t i = 0; i < _workers.size();) {
            if (*_workers[i].finished) {
                _workers[i].thread.join();
                _workers[i] = std::move(_workers.back());
                _workers.pop_back();
            } else {
                ++i;
            }
        }
    }

    Runtime& _runtime;
    std::vector<Worker> _workers;
};

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

WebRequest::WebRequest(WebRequestMessage message, WebRequestOptions options, std::string trustedCa)
    : _message(std::move(message)), _options(options), _trustedCa(std::move(trustedCa)) {}

void WebRequest::SetLoopbackHttpAllowedForTests(bool allowed) { g_loopbackHttpAllowed = allowed; }

void WebRequest::SetTrustedCaForTests(std::string pem) {
    std::lock_guard lock(g_trustedCaMutex);
    g_trustedCa = std::move(pem);
}

std::string WebRequest::RefusalOf(const std::string& url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "refused: the URL holds control characters";
    std::string scheme, host;
    if (!SchemeAndHost(url, scheme, host) || host.empty()) return "refused: not a URL with a host: '" + url + "'";
    if (scheme == "https") return {};
    if (scheme == "http" && host == kLoopbackHost && g_loopbackHttpAllowed) return {};
    return "refused: only https URLs are fetched, not '" + scheme + "'";
}

std::string WebRequest::RefusalOf(const WebRequestMessage& message) {
    if (!IsKnownMethod(message.method)) return "refused: the method is not one of GET, POST, PUT, DELETE, HEAD";
    if ((message.method == "GET" || message.method == "HEAD") && !message.body.empty())
        return "refused: a " + message.method + " request carries no body";
    for (std::size_t i = 0; i < message.headers.size(); ++i) {
        // Only the position: a name or value that cannot be sent may still hold a credential.
        const std::string which = "header " + std::to_string(i + 1);
        if (!IsToken(message.headers[i].first)) return "refused: the name of " + which + " is not an HTTP token";
        if (!IsFieldValue(message.headers[i].second))
            return "refused: the value of " + which + " holds CR, LF or another control character";
    }
    return RefusalOf(message.url);
}

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestMessage message, WebRequestOptions options) {
    std::string trustedCa;
    {
        std::lock_guard lock(g_trustedCaMutex);
        trustedCa = g_trustedCa;
    }
    auto request = std::make_shared<WebRequest>(std::move(message), options, std::move(trustedCa));
    if (std::string refusal = RefusalOf(request->_message); !refusal.empty()) {
        Outcome outcome;
        outcome.error = std::move(refusal);
        request->Finish(std::move(outcome));
        return request;
    }
    if (Runtime* runtime = Runtime::Instance()) {
        runtime->GetService<WebRequestThreads>().Start(request);
    } else {
        request->Finish(request->Perform());
    }
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    WebRequestMessage message;
    message.url = std::move(url);
    return Send(std::move(message), options);
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
    for (const auto& [key, value] : _responseHeaders)
        if (EqualsIgnoringCase(key, name)) return value;
    return {};
}

WebRequest::Outcome WebRequest::Perform() const {
    Outcome outcome;
    InitialiseCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.error = "the transfer could not be set up";
        return outcome;
    }
    Transfer transfer;
    transfer.shared = _shared.get();
    transfer.maxBytes = _options.maxBytes;
    char detail[CURL_ERROR_SIZE] = {};

    // Checked again here so a URL that reached the worker cannot fetch anything else: the
    // transfer and every redirect are held to https, or to the one allowed loopback http.
    std::string scheme, host;
    SchemeAndHost(_message.url, scheme, host);
    const bool loopbackHttp = scheme == "http" && host == kLoopbackHost;
    curl_easy_setopt(curl, CURLOPT_URL, _message.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A redirect to another host, port or scheme goes without the Authorization and Cookie
    // headers given here (libcurl's rule while this stays off).
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_trustedCa.empty()) {
        curl_blob authority{const_cast<char*>(_trustedCa.data()), _trustedCa.size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &authority);
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, _options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    // The loopback address is never reached through a proxy.
    if (host == kLoopbackHost) curl_easy_setopt(curl, CURLOPT_PROXY, "");

    // The method, and the body for those that carry one (a POST without a body still sends
    // an empty one, as a POST must say its length).
    const std::string& method = _message.method;
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "POST" || method == "PUT" || !_message.body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_message.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, _message.body.data());
        if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // The headers in their order. "Name;" is libcurl's form of a header with an empty value
    // ("Name:" would remove it). Without an Expect header of the caller's, none is sent, so a
    // large body does not wait a second for a "100 Continue" the server may never send.
    curl_slist* headers = nullptr;
    bool failed = false;
    bool expect = false;
    for (const auto& [name, value] : _message.headers) {
        expect = expect || EqualsIgnoringCase(name, "Expect");
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown) failed = true;
        else headers = grown;
    }
    if (!expect) {
        curl_slist* grown = curl_slist_append(headers, "Expect:");
        if (!grown) failed = true;
        else headers = grown;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = failed ? CURLE_OUT_OF_MEMORY : curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    bool httpErrorOnly = false;
    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = "the body is larger than " + std::to_string(_options.maxBytes) + " bytes";
    } else if (transfer.headersOversized) {
        outcome.error = "the response headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (_shared->aborted) {
        outcome.error = "aborted";
    } else if (result != CURLE_OK) {
        outcome.error = curl_easy_strerror(result);
        if (detail[0] != '\0') outcome.error += std::string(": ") + detail;
    } else if (outcome.responseCode >= 400) {
        outcome.error = "HTTP " + std::to_string(outcome.responseCode);
        httpErrorOnly = true;
    }
    // libcurl's own texts name no header value or body; this keeps it so whatever it says.
    for (const auto& header : _message.headers) Hide(outcome.error, header.second);
    Hide(outcome.error, _message.body);
    if (result == CURLE_OK && !transfer.headersOversized) outcome.responseHeaders = std::move(transfer.headers);
    if (outcome.error.empty() || (httpErrorOnly && _options.keepErrorBody)) outcome.bytes = std::move(transfer.bytes);
    return outcome;
}

void WebRequest::Finish(Outcome outcome) {
    if (IsDone()) return;
    _error = std::move(outcome.error);
    _responseCode = outcome.responseCode;
    _responseHeaders = std::move(outcome.responseHeaders);
    _bytes = std::move(outcome.bytes);
    _operation.Complete();
}

} // namespace Engine
