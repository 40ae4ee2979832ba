/*
 * Checks which web requests are refused and how accepted ones finish, first without a network and
 * then, when VELMORA_LOOPBACK_HTTP is set, against an HTTP server on this machine. A refused
 * request comes back already done with an error text, so those tests need no frames. An accepted
 * one finishes when the harness steps frames, which is why the loopback tests go through
 * StepUntilDone() before they read the result. The fixture owns the server, its routes and the
 * harness; handlers run on the server's threads, so what they share with a test is atomic or
 * locked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Harness.h"
#if VELMORA_LOOPBACK_HTTP
#include "support/LoopbackServer.h"
#endif

namespace {

using Engine::WebRequest;
using Engine::WebRequestOptions;

// RefusalOf() answers with the reason for refusing, so an empty answer means the URL may be
// fetched. The allowed cases show that the scheme is matched without regard to case and that a
// port and a query are accepted.
TEST(WebRequestRefusalTest, OnlyHttpsWithAHostIsFetched) {
    Engine::Harness harness;
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://example.com/picture.png", true},
        {"HTTPS://example.com:8443/a?b=c", true},
        {"http://example.com/picture.png", false},
        {"http://127.0.0.1:8080/picture.png", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/picture.png", false},
        {"https://", false},
        {"example.com/picture.png", false},
        {"https://example.com/a\r\nHost: b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebRequest::RefusalOf(c.url).empty(), c.allowed) << WebRequest::RefusalOf(c.url);
        // Allowed URLs stop here: fetching them would start a real transfer to an outside host.
        if (c.allowed) continue;
        auto request = WebRequest::Get(c.url);
        // No frame has been stepped, so a refusal must be complete when Get() returns.
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Error().find("refused"), std::string::npos);
    }
}

// Each case breaks one rule, and errorPart names the rule that must be reported. Headers are
// counted from 1, so a bad second header reads "value of header 2". The message may give a
// header's position but must not quote its content.
TEST(WebRequestRefusalTest, MessagesThatCannotBeSentSafelyAreRefusedWithoutTheirValues) {
    Engine::Harness harness;
    const std::string secret = "Basic c2VjcmV0OnBhc3N3b3Jk";
    struct Case {
        std::string method;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"get", {}, "", "method"},
        {"PATCH", {}, "", "method"},
        {"CONNECT", {}, "", "method"},
        {"", {}, "", "method"},
        {"POST\r\nX: y", {}, "", "method"},
        {"GET", {}, secret, "carries no body"},
        {"HEAD", {}, "x", "carries no body"},
        {"POST", {{"Authorization", secret + "\r\nX-Injected: 1"}}, "", "value of header 1"},
        {"POST", {{"Accept", "*/*"}, {"Authorization", secret + "\n"}}, "", "value of header 2"},
        {"POST", {{"Authorization", secret + std::string(1, '\0') + "x"}}, "", "value of header 1"},
        {"POST", {{"Authorization", "\r" + secret}}, "", "value of header 1"},
        {"POST", {{"X-Key\r\nAuthorization", secret}}, "", "name of header 1"},
        {"POST", {{"X Key", secret}}, "", "name of header 1"},
        {"POST", {{"X-Key:", secret}}, "", "name of header 1"},
        {"POST", {{"", secret}}, "", "name of header 1"},
        {"POST", {{"Authorization", secret}}, secret, "only https"},
    };
    for (const Case& c : cases) {
        // PrintToString() quotes the method and escapes control characters, so the case holding a
        // line break still gives a one-line trace.
        SCOPED_TRACE(testing::PrintToString(c.method) + " " + c.errorPart);
        Engine::WebRequestMessage message;
        message.method = c.method;
        // Only the last case uses plain http, because its method, header and body are otherwise
        // acceptable. The others use https, so the URL cannot be the reason for their refusal.
        message.url = c.errorPart == "only https" ? "http://example.com/user" : "https://example.com/user";
        message.headers = c.headers;
        message.body = c.body;
        EXPECT_NE(WebRequest::RefusalOf(message), "");
        auto request = WebRequest::Send(message);
        ASSERT_TRUE(request->IsDone());
        EXPECT_NE(request->Error().find("refused"), std::string::npos) << request->Error();
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        // The fragment is part of the credential placed in the headers and bodies above, so an
        // error that quoted even the front half of it would fail here.
        EXPECT_EQ(request->Error().find("c2VjcmV0"), std::string::npos) << request->Error();
        EXPECT_EQ(request->ResponseCode(), 0);
    }
    // What may be sent is not refused: every method, tabs and empty values, token punctuation.
    for (const char* method : {"GET", "POST", "PUT", "DELETE", "HEAD"}) {
        Engine::WebRequestMessage message;
        message.method = method;
        message.url = "https://example.com/user";
        // The name is made of the punctuation that HTTP allows in a token, and the value has a tab
        // between two letters. Control characters are thus not refused as a whole: the cases above
        // reject CR, LF and NUL.
        message.headers = {{"X-Odd_Name.1!#$%&'*+^`|~", "a\tb"}, {"X-Empty", ""}};
        // Only RefusalOf() is asked and nothing is sent, so the outside host is not contacted.
        EXPECT_EQ(WebRequest::RefusalOf(message), "") << method;
    }
}

#if VELMORA_LOOPBACK_HTTP

// Steps frames, with a short real pause between them, until `request` is done (10 s at most).
bool StepUntilDone(Engine::Harness& harness, const WebRequest& request) {
    // The steady clock is not moved by changes to the system time, so the limit stays ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        // The pause gives the transfer and the server time to work; without it the loop would spin
        // through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again rather than assumed, so that running out of time returns false and the caller's
    // ASSERT_TRUE stops the test.
    return request.IsDone();
}

// Members are destroyed in reverse order, so the harness goes first, while the server object a
// transfer may still be talking to exists. Routes are added in the constructor body, after the
// members they capture have been built.
class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        server.server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
            ++pictureHits;
            // The length is passed explicitly: the 0x89 byte and the nine characters after it make
            // 10. DownloadCompletesOnTheMainLoop compares against the same bytes.
            response.set_content(std::string("\x89PNG-bytes", 10), "image/png");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        // The target is a route of this same server, so a followed redirect would show up in
        // pictureHits.
        server.server.Get("/to-http", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.Url("/picture.png"));
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        server.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Holds the answer back long enough for a test to abort the request before it can
            // complete.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            response.set_content("late", "text/plain");
        });
    }

    Testing::LoopbackServer server;
    std::atomic<int> pictureHits{0};
    Engine::Harness harness;
};

TEST_F(WebRequestTest, AnythingButHttpsIsRefusedBeforeAConnection) {
    const std::string port = std::to_string(server.port);
    const std::vector<std::string> urls = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + port + "/picture.png",
        "gopher://127.0.0.1:" + port + "/",
        "http://localhost:" + port + "/picture.png",
        "http://127.0.0.2:" + port + "/picture.png",
        "HTTP://[::1]:" + port + "/picture.png",
        "/picture.png",
        "",
        "https://",
        "https://example.com/a\nb",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Error().find("refused"), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Bytes().empty());
    }
    // Three frames give a request that was wrongly started a chance to reach the server before the
    // hits are read.
    harness.Step(3);
    EXPECT_EQ(server.hits, 0);
}

TEST_F(WebRequestTest, LoopbackHttpNeedsTheTestAllowance) {
    // The allowance is static and so shared by the whole process. It is switched back on right
    // after the one call, before any check, so that later tests can still use the loopback server.
    Engine::WebRequest::SetLoopbackHttpAllowedForTests(false);
    auto refused = WebRequest::Get(server.Url("/picture.png"));
    Engine::WebRequest::SetLoopbackHttpAllowedForTests(true);
    // The allowance is on again by now, yet the request stays refused: the decision was taken
    // inside Get().
    EXPECT_TRUE(refused->IsDone());
    EXPECT_NE(refused->Error().find("only https"), std::string::npos);
    EXPECT_EQ(WebRequest::RefusalOf("https://example.com/picture.png"), "");
    EXPECT_EQ(server.hits, 0);
}

TEST_F(WebRequestTest, DownloadCompletesOnTheMainLoop) {
    auto request = WebRequest::Get(server.Url("/picture.png"));
    bool completedInFrame = false;
    Engine::AsyncOperation operation = request->Operation();
    // Attaching the callback after Get() is early enough, since completion is delivered by a frame
    // and none has run yet. The callback writes to a local by reference, and it runs inside
    // StepUntilDone() below.
    operation.OnCompleted([&](Engine::AsyncOperation) {
        completedInFrame = harness.GetRuntime().InFrame() && harness.GetRuntime().MainThread().IsMainThread();
    });
    // Holds however fast the server answers, because the result is not published until a frame is
    // stepped.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(StepUntilDone(harness, *request));
    EXPECT_TRUE(completedInFrame);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), std::string("\x89PNG-bytes", 10));
}

TEST_F(WebRequestTest, FailuresEndWithAnErrorAndNoBytes) {
    struct Case {
        std::string path;
        std::string errorPart;
        WebRequestOptions options;
    };
    WebRequestOptions small;
    // The /big route answers 4096 bytes, well over this limit of 1000.
    small.maxBytes = 1000;
    const std::vector<Case> cases = {
        {"/missing", "HTTP 404", {}},
        {"/to-file", "", {}},
        {"/to-http", "", {}},
        {"/big", "larger than 1000 bytes", small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path), c.options);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_NE(request->Error(), "");
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        // A body that was partly received must not be handed out: on failure the caller gets the
        // error and no bytes.
        EXPECT_TRUE(request->Bytes().empty());
    }
    // The redirects were answered but not followed.
    EXPECT_EQ(pictureHits, 0);
}

TEST_F(WebRequestTest, AnHttpErrorBodyIsKeptOnlyWhenAsked_AndOtherFailuresStillHaveNone) {
    server.server.Get("/limited", [](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        response.set_content(R"({"error":"rate limited"})", "application/json");
    });
    WebRequestOptions keep;
    // With this option the 24-byte JSON body of the 429 answer is kept beside the error, and it
    // fits the 1000-byte limit. The /big case shows that the option does not keep part of a body
    // that is too large.
    keep.keepErrorBody = true;
    keep.maxBytes = 1000;
    struct Case {
        std::string path;
        WebRequestOptions options;
        std::string error;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"/limited", {}, "HTTP 429", ""},
        {"/limited", keep, "HTTP 429", R"({"error":"rate limited"})"},
        {"/big", keep, "the body is larger than 1000 bytes", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.options.keepErrorBody ? " keep" : ""));
        auto request = WebRequest::Get(server.Url(c.path), c.options);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Text(), c.text);
    }
}

TEST_F(WebRequestTest, ClosedPortEndsWithAnError) {
    // Port 1 is privileged and has no listener on a test machine.
    auto request = WebRequest::Get("http://127.0.0.1:1/picture.png");
    ASSERT_TRUE(StepUntilDone(harness, *request));
    EXPECT_NE(request->Error(), "");
    // Zero stands for no HTTP answer at all, unlike /missing, where the server did reply.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, AbortedRequestEndsWithAnError) {
    auto request = WebRequest::Get(server.Url("/slow"));
    // The abort follows at once, while the route waits 300 ms, so it comes well before any answer.
    request->Abort();
    ASSERT_TRUE(StepUntilDone(harness, *request));
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_TRUE(request->Bytes().empty());
}

// What a loopback server saw of one request.
struct SeenRequest {
    std::string method;
    std::string path;
    // httplib's header map ignores case in names, so the lookups below do not depend on how the
    // client spelled them.
    httplib::Headers headers;
    std::string body;
};

TEST_F(WebRequestTest, EachMethodSendsItsHeadersAndBody) {
    // Guards seen: handlers add to it on the server's threads, while the test reads and clears it
    // on its own.
    std::mutex mutex;
    std::vector<SeenRequest> seen;
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            seen.push_back({request.method, request.path, request.headers, request.body});
        }
        // The padding must be gone when the client reads the value, and the name is later looked
        // up in lower case, so one header checks both trimming and matching without case.
        response.set_header("X-Answer", "  forty two ");
        response.set_content(request.method == "HEAD" ? "" : "answer to " + request.method, "text/plain");
    };
    // The server's GET routes answer HEAD too.
    server.server.Get("/user", record).Post("/user", record).Put("/user", record).Delete("/user", record);
    struct Case {
        std::string method;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"POST", R"({"consent":true})"},
        {"POST", ""},
        {"PUT", std::string("bytes\0with nul", 14)},
        {"DELETE", "gone"},
        {"DELETE", ""},
        {"GET", ""},
        {"HEAD", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " '" + c.body + "'");
        Engine::WebRequestMessage message;
        message.method = c.method;
        // The query travels in the URL, but httplib splits it off, so the path recorded below is
        // just /user.
        message.url = server.Url("/user?app=1");
        message.headers = {{"Authorization", "Basic dXNlcjpwYXNz"}, {"Content-Type", "application/json"}};
        message.body = c.body;
        auto request = WebRequest::Send(message);
        ASSERT_TRUE(StepUntilDone(harness, *request));
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Text(), c.method == "HEAD" ? "" : "answer to " + c.method);
        EXPECT_EQ(request->ResponseHeader("x-answer"), "forty two");

        // Held to the end of the iteration, so it also covers seen.clear(). That clearing is what
        // lets each case expect exactly one recorded request; a repeated send would make it two.
        std::lock_guard lock(mutex);
        ASSERT_EQ(seen.size(), 1u);
        const SeenRequest& got = seen.front();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, "/user");
        EXPECT_EQ(got.body, c.body);
        const auto header = [&](const std::string& name) {
            auto it = got.headers.find(name);
            // The marker tells a header that was not sent from one sent with an empty value.
            return it == got.headers.end() ? std::string("<none>") : it->second;
        };
        EXPECT_EQ(header("Authorization"), "Basic dXNlcjpwYXNz");
        EXPECT_EQ(header("Content-Type"), "application/json");
        EXPECT_EQ(header("Expect"), "<none>");
        // POST and PUT must state a length even for an empty body, where it is "0". For DELETE,
        // GET and HEAD without a body the header is left unchecked.
        if (c.method == "POST" || c.method == "PUT" || !c.body.empty()) {
            EXPECT_EQ(header("Content-Length"), std::to_string(c.body.size()));
        }
        seen.clear();
    }
}

// The server and the request are declared outside the inner block, so both outlive the runtime.
// The block ends after one frame, while the route is still holding its answer for 300 ms.
TEST(WebRequestLifetimeTest, RuntimeEndingMidTransferJoinsTheWorker) {
    Testing::LoopbackServer server;
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("late", "text/plain");
    });
    std::shared_ptr<WebRequest> request;
    {
        Engine::Harness harness;
        request = WebRequest::Get(server.Url("/slow"));
        harness.Step();
    }
    // The result never reached a main loop: the request is still not done, and nothing ran late.
    EXPECT_FALSE(request->IsDone());
}

// No harness exists here, so there is no frame that could deliver a result. Get() therefore does
// the whole transfer before it returns, and the request is done without stepping.
TEST(WebRequestWithoutRuntimeTest, RunsOnTheCallingThread) {
    Testing::LoopbackServer server;
    server.server.Get("/plain", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    auto request = WebRequest::Get(server.Url("/plain"));
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "hello");
}

#endif // VELMORA_LOOPBACK_HTTP

} // namespace
