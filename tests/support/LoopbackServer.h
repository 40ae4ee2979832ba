// A plain-http server on 127.0.0.1 for the web-request tests: it listens on a free port on
// its own thread, counts every request it gets, and stops when destroyed. The web-request
// allowance for loopback http is on while one exists.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"

namespace Testing {

class LoopbackServer {
public:
    LoopbackServer() {
        Engine::WebRequest::SetLoopbackHttpAllowedForTests(true);
        server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop that came before the accept loop started would be lost, and the loop would
        // never end: wait until it runs.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread.joinable()) thread.join();
        Engine::WebRequest::SetLoopbackHttpAllowedForTests(false);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    // Requests answered so far (counted when the answer is written).
    std::atomic<int> hits{0};

private:
    std::thread thread;
};

} // namespace Testing
