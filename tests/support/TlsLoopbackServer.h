// An https server on 127.0.0.1 for the web-request tests: it listens on a free port on its own
// thread with a certificate made for the run, and stops when destroyed. While one exists the
// web request trusts the test's certificate authority in place of the system store, so a test
// reaches it as it would a real server, verification and all.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/TestCertificates.h"

namespace Testing {

// Which certificate the server shows.
enum class TlsCertificate {
    // Signed by the trusted test authority for IP 127.0.0.1: accepted.
    Trusted,
    // For IP 127.0.0.1, signed by an authority the client was not told to trust: refused.
    Untrusted,
    // Signed by the trusted test authority, but for other names (IP 127.0.0.2 and
    // "velmora.test"): refused, as the host the client asked for is not among them.
    OtherHost,
};

class TlsLoopbackServer {
public:
    // With the process's trusted test authority (see TrustedAuthority).
    explicit TlsLoopbackServer(TlsCertificate certificate = TlsCertificate::Trusted)
        : TlsLoopbackServer(TrustedAuthority(), certificate) {}
    TlsLoopbackServer(const TestAuthority& trusted, TlsCertificate certificate)
        : _identity(Identity(trusted, certificate)), server(_identity.certificate.get(), _identity.key.get()) {
        if (!server.is_valid()) throw std::runtime_error("the TLS loopback server could not take its certificate");
        Engine::WebRequest::SetTrustedCaForTests(trusted.Pem());
        server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop that came before the accept loop started would be lost: wait until it runs.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsLoopbackServer() {
        server.stop();
        if (thread.joinable()) thread.join();
        Engine::WebRequest::SetTrustedCaForTests("");
    }
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // The authority every server of the run trusts unless given another: made once, so two
    // servers at once (a redirect from one to the other) are both trusted.
    static const TestAuthority& TrustedAuthority() {
        static const TestAuthority authority;
        return authority;
    }

    // "https://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

private:
    static KeyAndCertificate Identity(const TestAuthority& trusted, TlsCertificate certificate) {
        switch (certificate) {
        case TlsCertificate::Trusted: return trusted.Issue("IP:127.0.0.1");
        case TlsCertificate::Untrusted: return TestAuthority("Velmora Untrusted Authority").Issue("IP:127.0.0.1");
        case TlsCertificate::OtherHost: return trusted.Issue("IP:127.0.0.2,DNS:velmora.test");
        }
        throw std::logic_error("unknown certificate kind");
    }

    // Declared before the server, which takes it in its constructor (the server keeps its own
    // references to the OpenSSL objects).
    KeyAndCertificate _identity;

public:
    httplib::SSLServer server;
    int port = 0;
    // Requests answered so far (counted when the answer is written).
    std::atomic<int> hits{0};

private:
    std::thread thread;
};

} // namespace Testing
