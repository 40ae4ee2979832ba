// A loopback server that answers from a script and records every request, for tests of code
// that talks to a web service: over plain http (LoopbackServer) or https (TlsLoopbackServer).
// A script tells, per method and path, what each request in turn gets: a status and body, an
// answer after a stall, or a connection closed without an answer; the last step repeats.
#pragma once

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/TlsLoopbackServer.h"

namespace Testing {

// One request as the server read it.
struct RecordedRequest {
    std::string method;
    std::string path;
    // The query's keys and values, decoded.
    std::multimap<std::string, std::string> query;
    // Names compare without case; a field with an empty value does not reach the server.
    httplib::Headers headers;
    std::string body;

    // The first value of header `name`, empty when there is none.
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

// What one request gets.
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    httplib::Headers headers;
    // Waited before answering (cut short when the server stops).
    std::chrono::milliseconds stall{0};
    // Closes the connection without writing any answer.
    bool close = false;

    static ScriptedAnswer Reply(int status, std::string body = {}, std::string contentType = "application/json") {
        ScriptedAnswer answer;
        answer.status = status;
        answer.body = std::move(body);
        answer.contentType = std::move(contentType);
        return answer;
    }
    // `then`, after waiting `stall`.
    static ScriptedAnswer Stall(std::chrono::milliseconds stall, ScriptedAnswer then = Reply(200)) {
        then.stall = stall;
        return then;
    }
    static ScriptedAnswer Close() {
        ScriptedAnswer answer;
        answer.close = true;
        return answer;
    }
};

// The answers of one method and path in turn; the last one repeats. Empty: 404.
using Script = std::vector<ScriptedAnswer>;

// `failures` times `failure`, then `success` from then on.
inline Script FailuresThen(int failures, const ScriptedAnswer& failure, const ScriptedAnswer& success) {
    Script script(static_cast<std::size_t>(failures), failure);
    script.push_back(success);
    return script;
}

class ScriptedServer {
public:
    // Plain http on 127.0.0.1 (the web request's loopback allowance is on while it lives).
    ScriptedServer() : _plain(std::make_unique<LoopbackServer>()), _server(&_plain->server) { Route(); }
    // https on 127.0.0.1 with the given certificate.
    explicit ScriptedServer(TlsCertificate certificate)
        : _tls(std::make_unique<TlsLoopbackServer>(certificate)), _server(&_tls->server) {
        Route();
    }
    // Cuts every stall short, then stops the server before the script and records go.
    ~ScriptedServer() {
        _stopping = true;
        _plain.reset();
        _tls.reset();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Sets what `method` ("GET", "POST", "PUT", "DELETE"; HEAD takes GET's) on `path` answers,
    // starting again from the script's first step.
    void On(const std::string& method, const std::string& path, Script script) {
        std::lock_guard lock(_mutex);
        _routes[{method, path}] = Route_{std::move(script), 0};
    }
    void On(const std::string& method, const std::string& path, ScriptedAnswer answer) {
        On(method, path, Script{std::move(answer)});
    }

    // Every request read so far, in order of arrival.
    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // How many of them were `method` on `path`.
    int Count(const std::string& method, const std::string& path) const {
        std::lock_guard lock(_mutex);
        int count = 0;
        for (const RecordedRequest& request : _requests) count += request.method == method && request.path == path;
        return count;
    }

    // The scheme, 127.0.0.1, the port, then `path`.
    std::string Url(const std::string& path) const { return _plain ? _plain->Url(path) : _tls->Url(path); }
    int Port() const { return _plain ? _plain->port : _tls->port; }

private:
    struct Route_ {
        Script script;
        std::size_t next = 0;
    };

    void Route() {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); };
        _server->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);
    }

    // Records the request and answers it with the next step of its script (server threads).
    void Answer(const httplib::Request& request, httplib::Response& response) {
        ScriptedAnswer answer = ScriptedAnswer::Reply(404, "", "text/plain");
        {
            std::lock_guard lock(_mutex);
            RecordedRequest recorded{request.method, request.path, {}, request.headers, request.body};
            for (const auto& [key, value] : request.params) recorded.query.emplace(key, value);
            _requests.push_back(std::move(recorded));
            const std::string method = request.method == "HEAD" ? "GET" : request.method;
            auto it = _routes.find({method, request.path});
            if (it != _routes.end() && !it->second.script.empty()) {
                Route_& route = it->second;
                answer = route.script[std::min(route.next, route.script.size() - 1)];
                ++route.next;
            }
        }
        const auto until = std::chrono::steady_clock::now() + answer.stall;
        while (!_stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (answer.close) {
            CloseConnectionFrom(request.remote_port);
            return;
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        response.set_content(answer.body, answer.contentType.c_str());
    }

    // The server library has no way for a handler to drop its connection, so this finds the
    // connection's socket among the process's descriptors (local port the server's, remote
    // port the client's) and shuts it down; the server then fails to write its answer and
    // closes it as it would any broken connection.
    void CloseConnectionFrom(int remotePort) const {
        DIR* folder = opendir("/proc/self/fd");
        if (!folder) return;
        while (dirent* entry = readdir(folder)) {
            const int fd = std::atoi(entry->d_name);
            if (fd <= 2) continue;
            sockaddr_in local{}, remote{};
            socklen_t localLength = sizeof local, remoteLength = sizeof remote;
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0) continue;
            if (local.sin_family != AF_INET || ntohs(local.sin_port) != Port() || ntohs(remote.sin_port) != remotePort)
                continue;
            shutdown(fd, SHUT_RDWR);
        }
        closedir(folder);
    }

    std::unique_ptr<LoopbackServer> _plain;
    std::unique_ptr<TlsLoopbackServer> _tls;
    httplib::Server* _server = nullptr;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::pair<std::string, std::string>, Route_> _routes;
    std::vector<RecordedRequest> _requests;
};

} // namespace Testing
