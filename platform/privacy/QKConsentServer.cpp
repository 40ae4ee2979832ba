/*
 * Carries one HTTP exchange to the configured consent server and hands the outcome back as a
 * Reply. Send checks the settings first and answers a refusal at once, inside the call. A request
 * that passes gets its headers and goes either to the replacement transport or to the engine's web
 * request. Both paths share one TransportState per runtime, which holds the replacement and the
 * requests still running.
 */
#include "platform/privacy/QKConsentServer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/ServiceState.h"
#include "platform/privacy/QKPrivacySettings.h"
#include "storage/serialization/Base64.h"

namespace QKConsentServer {

namespace {

struct TransportState {
    Transport replacement;
    // The requests in flight. The runtime owns them, so that one still running when the
    // runtime goes is let go with it; each is dropped here once its reply was handed on.
    std::vector<std::shared_ptr<Engine::WebRequest>> inFlight;
};

// `arrived` stays false and the status 0, so IsSuccess fails and the reason is all the caller
// gets.
Reply Refused(std::string why) {
    Reply reply;
    reply.error = std::move(why);
    return reply;
}

// The engine's web request: the reply is taken from the finished request on the main loop.
void SendThroughWebRequest(const Request& outgoing, ReplyHandler handler) {
    Engine::WebRequestMessage message;
    message.method = outgoing.method;
    message.url = outgoing.url;
    message.headers = outgoing.headers;
    message.body = outgoing.body;
    Engine::WebRequestOptions options;
    options.connectTimeoutSeconds = outgoing.limits.connectTimeoutSeconds;
    options.timeoutSeconds = outgoing.limits.timeoutSeconds;
    options.maxBytes = MAX_REPLY_BYTES;
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Send(std::move(message), options);
    Engine::ServiceState<TransportState>().inFlight.push_back(request);
    Engine::AsyncOperation operation = request->Operation();
    // The completion callback holds the request weakly, which leaves ownership with the in-flight
    // list. When the lock fails, the handler is not run.
    std::weak_ptr<Engine::WebRequest> weak = request;
    operation.OnCompleted([weak, handler = std::move(handler)](Engine::AsyncOperation) {
        const std::shared_ptr<Engine::WebRequest> web = weak.lock();
        if (!web) return;
        std::vector<std::shared_ptr<Engine::WebRequest>>& inFlight = Engine::ServiceState<TransportState>().inFlight;
        // `web` still owns the request here, so it outlives its removal from the list while the
        // reply is read from it.
        std::erase(inFlight, web);
        Reply reply;
        // For example, 200 with a transfer error has not arrived, 404 with an error text has, and
        // status 0 has not.
        reply.status = web->ResponseCode();
        reply.error = web->Error();
        // A status that came with a transfer failure (an oversized or cut body) is no reply;
        // an HTTP error status is one, with its status.
        reply.arrived = reply.status != 0 && (reply.error.empty() || reply.status >= 400);
        if (reply.arrived) reply.body = web->Text();
        handler(reply);
    });
}

} // namespace

std::string DefaultCredentials() {
    const QKPrivacySettings& settings = *QKPrivacySettings::Instance();
    const std::string pair = settings.AppId() + ":" + settings.SecretKey();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pair.data());
    return "Basic " + Cairn::Base64::Encode(std::span<const std::uint8_t>(bytes, pair.size()));
}

void Send(const std::string& method, const std::string& path, std::string body, bool withContentType, Limits limits,
          ReplyHandler handler) {
    // Gives the refusals and the transport something to call, so none of them has to test for an
    // empty handler.
    if (!handler) handler = [](const Reply&) {};
    const QKPrivacySettings& settings = *QKPrivacySettings::Instance();
    const std::string& base = settings.ServerUri();
    if (base.empty()) {
        handler(Refused("no consent server is set"));
        return;
    }
    // Basic authentication splits the pair at its first colon: an id "a:b" would be read as user
    // "a", with the rest taken as part of the secret.
    if (settings.AppId().find(':') != std::string::npos) {
        Engine::Debug::LogError("QKConsentServer: the app id holds ':', which Basic authentication cannot carry");
        handler(Refused("the app id cannot be sent"));
        return;
    }
    Request request;
    request.method = method;
    request.url = base + path;
    // Runs before the Authorization header is built and before the replacement is consulted, so a
    // refused address gets no credentials from either transport.
    if (std::string refusal = Engine::WebRequest::RefusalOf(request.url); !refusal.empty()) {
        Engine::Debug::LogError("QKConsentServer: the consent server's address is refused: " + refusal);
        handler(Refused(std::move(refusal)));
        return;
    }
    request.headers.emplace_back(AUTHORIZATION_HEADER_NAME, DefaultCredentials());
    if (withContentType) request.headers.emplace_back(DEFAULT_HEADER_NAME, DEFAULT_HEADER_VALUE);
    request.body = std::move(body);
    request.limits = limits;
    const Transport& replacement = Engine::ServiceState<TransportState>().replacement;
    if (replacement) {
        replacement(request, std::move(handler));
        return;
    }
    SendThroughWebRequest(request, std::move(handler));
}

void SetTransportForTests(Transport transport) { Engine::ServiceState<TransportState>().replacement = std::move(transport); }

} // namespace QKConsentServer
