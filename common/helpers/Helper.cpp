/*
 * Opens links through the engine and rewrites Instagram profile links as app links. GetProtocolUrl
 * only builds text and opens nothing.
 */
#include "common/helpers/Helper.h"

#include <vector>

#include "engine/app/Application.h"

bool Helper::cairnFoundation_tryOpenUrl(const std::string& protocolUrl, const std::string& httpUrl) {
    Engine::Application::OpenURL(httpUrl);
    return true;
}

bool Helper::OpenProtocolUrl(const std::string& protocolUrl, const std::string& webUrl) {
    // An app link the system will not open falls back to the web address.
    if (!protocolUrl.empty() && Engine::Application::OpenURL(protocolUrl)) return true;
    // A web address equal to the link just refused is not tried a second time.
    return !webUrl.empty() && webUrl != protocolUrl && Engine::Application::OpenURL(webUrl);
}

std::optional<std::string> Helper::GetProtocolUrl(const std::string& webUrl) {
    if (webUrl.empty()) return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    for (char c : webUrl) {
        if (c == '/' || c == '?') {
            if (!part.empty()) parts.push_back(std::move(part));
            // A moved-from string has unspecified content, so it is emptied before reuse.
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    if (parts.size() < 3 || parts[0].rfind("http", 0) != 0 || parts[1] != INSTAGRAM_WEB_HOST) return std::nullopt;
    return std::string(INSTAGRAM_APP_SCHEME) + "://user?username=" + parts[2];
}
