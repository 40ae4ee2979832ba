// One notification the device shows at a given time without a server.
#pragma once

#include <string>

namespace Cairn {

class LocalNotification {
public:
    // The title is the app profile's product name (empty in a profile without one).
    explicit LocalNotification(std::string identifier);
    LocalNotification(std::string identifier, std::string text);
    LocalNotification(std::string identifier, std::string title, std::string text);

    // The key it is scheduled and cancelled under.
    const std::string& Identifier() const { return _identifier; }
    const std::string& Title() const { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _identifier;
    std::string _title;
    std::string _text;
};

} // namespace Cairn
