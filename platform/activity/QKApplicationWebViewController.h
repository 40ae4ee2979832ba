// A scene component that opens an address for the player in the system browser.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class QKApplicationWebViewController : public Engine::MonoBehaviour {
public:
    // Opens `url` through the engine's link opener, which takes only http, https and store
    // links (anything else is refused with a logged error) and never goes through a shell.
    // The title is not shown.
    void ShowUrlInApplication(const std::string& url, const std::string& title);
};
