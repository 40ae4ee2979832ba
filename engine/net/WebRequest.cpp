#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <utility>

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

std::atomic<bool> g_loopbackHttpAllowed{false};

constexpr const char* kLoopbackHost = "127.0.0.1";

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

bool IsLoopbackHttp(const std::string& url) {
    std::string scheme, host;
    return SchemeAndHost(url, scheme, host) && scheme == "http" && host == kLoopbackHost;
}

struct Transfer {
    const WebRequest::Shared* shared = nullptr;
    std::size_t maxBytes = 0;
    bool oversized = false;
    std::vector<std::uint8_t> bytes;
};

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

WebRequest::WebRequest(std::string url, WebRequestOptions options) : _url(std::move(url)), _options(options) {}

void WebRequest::SetLoopbackHttpAllowedForTests(bool allowed) { g_loopbackHttpAllowed = allowed; }

std::string WebRequest::RefusalOf(const std::string& url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "refused: the URL holds control characters";
    std::string scheme, host;
    if (!SchemeAndHost(url, scheme, host) || host.empty()) return "refused: not a URL with a host: '" + url + "'";
    if (scheme == "https") return {};
    if (scheme == "http" && host == kLoopbackHost && g_loopbackHttpAllowed) return {};
    return "refused: only https URLs are fetched, not '" + scheme + "'";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url), options);
    if (std::string refusal = RefusalOf(request->_url); !refusal.empty()) {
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
    const bool loopback = IsLoopbackHttp(_url);
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, loopback ? "http" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, _options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    if (loopback) curl_easy_setopt(curl, CURLOPT_PROXY, "");

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
    curl_easy_cleanup(curl);

    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = "the body is larger than " + std::to_string(_options.maxBytes) + " bytes";
    } else if (_shared->aborted) {
        outcome.error = "aborted";
    } else if (result != CURLE_OK) {
        outcome.error = curl_easy_strerror(result);
        if (detail[0] != '\0') outcome.error += std::string(": ") + detail;
    } else if (outcome.responseCode >= 400) {
        outcome.error = "HTTP " + std::to_string(outcome.responseCode);
    }
    if (outcome.error.empty()) outcome.bytes = std::move(transfer.bytes);
    return outcome;
}

void WebRequest::Finish(Outcome outcome) {
    if (IsDone()) return;
    _error = std::move(outcome.error);
    _responseCode = outcome.responseCode;
    _bytes = std::move(outcome.bytes);
    _operation.Complete();
}

} // namespace Engine
