// Helper: opening links, and turning a web profile link of the Instagram service into the
// link of its app.
#pragma once

#include <optional>
#include <string>

// Static link helpers; the platform's opener decides which schemes it accepts.
class Helper {
public:
    // The web host name and the app scheme of the Instagram service.
    static constexpr const char* INSTAGRAM_WEB_HOST = "www.instagram.com";
    static constexpr const char* INSTAGRAM_APP_SCHEME = "instagram";

    // Asks the platform to open `httpUrl`; `protocolUrl` is not used. Always true.
    static bool cairnFoundation_tryOpenUrl(const std::string& protocolUrl, const std::string& httpUrl);
    // Opens `protocolUrl`; when that is empty or the system refuses it, `webUrl`. False when
    // nothing was opened.
    static bool OpenProtocolUrl(const std::string& protocolUrl, const std::string& webUrl = {});
    // For "http(s)://www.instagram.com/<name>..." the app link "instagram://user?username=<name>";
    // none for an empty link or any other link.
    static std::optional<std::string> GetProtocolUrl(const std::string& webUrl);
};
