#include <gtest/gtest.h>

#if VELMORA_LOOPBACK_HTTP

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Harness.h"
#include "support/ScriptedServer.h"

namespace {

using Engine::WebRequest;
using Engine::WebRequestMessage;
using Engine::WebRequestOptions;
using Testing::ScriptedAnswer;
using Testing::ScriptedServer;
using Testing::TlsCertificate;

constexpr const char* kAuthorization = "Basic dmVsbW9yYTpzM2NyZXQtcGFzcw==";
constexpr const char* kBody = R"({"advertising_id":"a1b2c3d4","password":"hunter22"})";

// Steps frames, with a short real pause between them, until `request` is done (10 s at most).
bool StepUntilDone(Engine::Harness& harness, const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.IsDone();
}

WebRequestMessage Post(const std::string& url) {
    WebRequestMessage message;
    message.method = "POST";
    message.url = url;
    message.headers = {{"Authorization", kAuthorization}, {"Content-Type", "application/json"}};
    message.body = kBody;
    return message;
}

// A TCP port on 127.0.0.1 that takes connections into its backlog and never says a word, so a
// TLS handshake with it never ends.
class SilentListener {
public:
    SilentListener() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_fd, 8) != 0 ||
            getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no silent listener");
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(_fd); }
    int Fd() const { return _fd; }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port = 0;

private:
    int _fd = -1;
};

// A plain-http port on 127.0.0.1 that takes one request, keeps its bytes as they came and
// answers "ok"; it sees the header lines as sent, which a full server would not keep.
class CapturingListener {
public:
    CapturingListener() {
        Engine::WebRequest::SetLoopbackHttpAllowedForTests(true);
        _thread = std::thread([this] {
            const int connection = accept(_listener.Fd(), nullptr, nullptr);
            if (connection < 0) return;
            char buffer[4096];
            std::string text;
            while (!Complete(text)) {
                const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                text.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
            std::lock_guard lock(_mutex);
            _request = std::move(text);
        });
    }
    ~CapturingListener() {
        shutdown(_listener.Fd(), SHUT_RDWR);
        _thread.join();
        Engine::WebRequest::SetLoopbackHttpAllowedForTests(false);
    }
    CapturingListener(const CapturingListener&) = delete;
    CapturingListener& operator=(const CapturingListener&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_listener.port) + path; }
    std::string Request() const {
        std::lock_guard lock(_mutex);
        return _request;
    }

private:
    // The head has ended and as many body bytes as it announced have come.
    static bool Complete(const std::string& text) {
        const auto end = text.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const auto length = text.find("Content-Length: ");
        const std::size_t body = length < end ? std::stoul(text.substr(length + 16)) : 0;
        return text.size() >= end + 4 + body;
    }

    SilentListener _listener;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::string _request;
};

TEST(WebRequestSendTest, HeadersGoOutInTheirOrderWithEmptyValuesKept) {
    Engine::Harness harness;
    CapturingListener listener;
    WebRequestMessage message;
    message.method = "PUT";
    message.url = listener.Url("/api/user");
    message.headers = {{"X-First", "1"}, {"Authorization", kAuthorization}, {"X-Empty", ""}, {"x-last", "3\t4"}};
    // Large enough that libcurl would otherwise ask for "100 Continue" first.
    message.body = std::string(1536 * 1024, 'b') + "body";
    auto request = WebRequest::Send(message);
    ASSERT_TRUE(StepUntilDone(harness, *request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "ok");

    const std::string sent = listener.Request();
    EXPECT_EQ(sent.rfind("PUT /api/user HTTP/1.1\r\n", 0), 0u) << sent.substr(0, 1000);
    const std::vector<std::string> lines = {"\r\nX-First: 1\r\n", std::string("\r\nAuthorization: ") + kAuthorization + "\r\n",
                                            "\r\nX-Empty:\r\n", "\r\nx-last: 3\t4\r\n"};
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const auto found = sent.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << sent.substr(0, 1000);
        if (found != std::string::npos) at = found;
    }
    const std::string head = sent.substr(0, sent.find("\r\n\r\n") + 4);
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
    EXPECT_EQ(sent.substr(head.size()), message.body);
}

TEST(WebRequestSendTest, PostCarriesItsHeadersAndBodyOverHttpAndHttps) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        Engine::Harness harness;
        auto server = tls ? std::make_unique<ScriptedServer>(TlsCertificate::Trusted) : std::make_unique<ScriptedServer>();
        ScriptedAnswer created = ScriptedAnswer::Reply(201, R"({"id":"user-7"})");
        created.headers.emplace("X-Request-Id", "r-42");
        server->On("POST", "/api/user", created);

        auto request = WebRequest::Send(Post(server->Url("/api/user?build=12")));
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->ResponseCode(), 201);
        EXPECT_EQ(request->Text(), R"({"id":"user-7"})");
        EXPECT_EQ(request->ResponseHeader("X-REQUEST-ID"), "r-42");
        EXPECT_EQ(request->ResponseHeader("Content-Type"), "application/json");

        const auto seen = server->Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].path, "/api/user");
        EXPECT_EQ(seen[0].query.count("build"), 1u);
        EXPECT_EQ(seen[0].Header("Authorization"), kAuthorization);
        EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
        EXPECT_EQ(seen[0].body, kBody);
    }
}

TEST(WebRequestSendTest, OnlyACertificateFromTheTrustedAuthorityForTheHostIsAccepted) {
    struct Case {
        const char* name;
        TlsCertificate certificate;
        // Drops the test authority before sending: the system store knows nothing of it.
        bool systemStore;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"trusted authority, right address", TlsCertificate::Trusted, false, true},
        {"another authority", TlsCertificate::Untrusted, false, false},
        {"trusted authority, other names", TlsCertificate::OtherHost, false, false},
        {"system store", TlsCertificate::Trusted, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Harness harness;
        ScriptedServer server(c.certificate);
        server.On("POST", "/api/user", ScriptedAnswer::Reply(200, "{}"));
        if (c.systemStore) WebRequest::SetTrustedCaForTests("");
        auto request = WebRequest::Send(Post(server.Url("/api/user")));
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_EQ(request->Error().empty(), c.accepted) << request->Error();
        // A refused server never reads the request, so the credentials never left.
        EXPECT_EQ(server.Count("POST", "/api/user"), c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(request->ResponseCode(), 0);
            EXPECT_TRUE(request->Bytes().empty());
        }
    }
}

TEST(WebRequestSendTest, RedirectKeepsAuthorizationOnlyWithinTheSameServer) {
    Engine::Harness harness;
    ScriptedServer first(TlsCertificate::Trusted);
    ScriptedServer second(TlsCertificate::Trusted);
    const auto redirect = [](const std::string& to) {
        ScriptedAnswer answer = ScriptedAnswer::Reply(302, "", "text/plain");
        answer.headers.emplace("Location", to);
        return answer;
    };
    first.On("GET", "/away", redirect(second.Url("/landing")));
    first.On("GET", "/here", redirect(first.Url("/landing")));
    first.On("GET", "/landing", ScriptedAnswer::Reply(200, "first"));
    second.On("GET", "/landing", ScriptedAnswer::Reply(200, "second"));

    struct Case {
        std::string path;
        ScriptedServer* landing;
        std::string text;
        bool keepsAuthorization;
    };
    const std::vector<Case> cases = {
        {"/away", &second, "second", false},
        {"/here", &first, "first", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequestMessage message;
        message.url = first.Url(c.path);
        message.headers = {{"Authorization", kAuthorization}, {"X-Client", "velmora"}};
        auto request = WebRequest::Send(message);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->Text(), c.text);
        const auto seen = c.landing->Requests();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().path, "/landing");
        EXPECT_EQ(seen.back().HasHeader("Authorization"), c.keepsAuthorization);
        EXPECT_EQ(seen.back().Header("X-Client"), "velmora");
    }
}

TEST(WebRequestSendTest, StallingServersEndInTimeOuts) {
    Engine::Harness harness;
    ScriptedServer server(TlsCertificate::Trusted);
    server.On("POST", "/api/user", ScriptedAnswer::Stall(std::chrono::seconds(20), ScriptedAnswer::Reply(200, "late")));
    SilentListener silent;

    struct Case {
        const char* name;
        std::string url;
        WebRequestOptions options;
    };
    // A limit that did not hold would leave the request running past the 10 s the steps wait.
    const std::vector<Case> cases = {
        {"answer never comes", server.Url("/api/user"), {1, 15, 1024}},
        {"handshake never ends", "https://127.0.0.1:" + std::to_string(silent.port) + "/api/user", {30, 1, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Send(Post(c.url), c.options);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_TRUE(request->Bytes().empty());
    }
}

TEST(WebRequestSendTest, ScriptedFailuresAndClosedConnectionsEndInErrors) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        Engine::Harness harness;
        auto server = tls ? std::make_unique<ScriptedServer>(TlsCertificate::Trusted) : std::make_unique<ScriptedServer>();
        server->On("POST", "/api/user",
                   Testing::FailuresThen(2, ScriptedAnswer::Reply(503, "busy"), ScriptedAnswer::Reply(200, R"({"id":"u"})")));
        server->On("POST", "/api/user/idfa", ScriptedAnswer::Close());

        struct Step {
            std::string path;
            long status;
            std::string text;
        };
        const std::vector<Step> steps = {
            {"/api/user", 503, ""},
            {"/api/user/idfa", 0, ""},
            {"/api/user", 503, ""},
            {"/api/user", 200, R"({"id":"u"})"},
            {"/api/user", 200, R"({"id":"u"})"},
            {"/api/missing", 404, ""},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.path);
            auto request = WebRequest::Send(Post(server->Url(step.path)));
            ASSERT_TRUE(StepUntilDone(harness, *request));
            EXPECT_EQ(request->ResponseCode(), step.status);
            EXPECT_EQ(request->Error().empty(), step.status == 200) << request->Error();
            EXPECT_EQ(request->Text(), step.text);
        }
        EXPECT_EQ(server->Count("POST", "/api/user"), 4);
        EXPECT_EQ(server->Count("POST", "/api/user/idfa"), 1);
    }
}

TEST(WebRequestSendTest, ErrorsNeverHoldTheCredentialsOrTheBody) {
    Engine::Harness harness;
    ScriptedServer trusted(TlsCertificate::Trusted);
    ScriptedServer untrusted(TlsCertificate::Untrusted);
    trusted.On("POST", "/fail", ScriptedAnswer::Reply(500, kBody));
    trusted.On("POST", "/close", ScriptedAnswer::Close());
    trusted.On("POST", "/stall", ScriptedAnswer::Stall(std::chrono::seconds(20)));
    WebRequestOptions quick{1, 1, 1024};
    const std::vector<std::string> urls = {
        trusted.Url("/fail"),
        trusted.Url("/close"),
        trusted.Url("/stall"),
        untrusted.Url("/fail"),
        "https://127.0.0.1:1/closed-port",
        "http://example.com/plain",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Send(Post(url), quick);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        ASSERT_NE(request->Error(), "");
        for (const char* secret : {"dmVsbW9yYTpzM2NyZXQtcGFzcw", "hunter22", "a1b2c3d4"})
            EXPECT_EQ(request->Error().find(secret), std::string::npos) << request->Error();
    }
}

} // namespace

#endif // VELMORA_LOOPBACK_HTTP
