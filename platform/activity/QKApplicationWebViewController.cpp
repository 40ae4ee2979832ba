/*
 * Forwards the address unchanged to the engine's link opener and ignores the title.
 */
#include "platform/activity/QKApplicationWebViewController.h"

#include "engine/app/Application.h"

void QKApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string& /*title*/) {
    Engine::Application::OpenURL(url);
}
