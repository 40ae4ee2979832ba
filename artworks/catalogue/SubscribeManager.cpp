/*
 * Opens social links and remembers, as one stored boolean per kind, which kinds were opened. The
 * available list is derived from the authored links and those booleans, and it changes only in
 * GenerateSubscribeLinks, which therefore has to run after SetLinks. Opening a link marks nothing;
 * that takes a separate SetInactiveLink call.
 */
#include "artworks/catalogue/SubscribeManager.h"

#include "engine/app/Application.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

const char* TypeName(SubscribeType type) {
    switch (type) {
    case SubscribeType::None: return "None";
    case SubscribeType::Subscribe: return "Subscribe";
    case SubscribeType::Like: return "Like";
    }
    return "None";
}

} // namespace

std::string SubscribeManager::PreferenceKey(SubscribeType type) { return std::string(PREFIX_OPEN_LINK) + TypeName(type); }

void SubscribeManager::Subscribe(SubscribeType subscribeType, const std::string& url,
                                 const std::function<void(bool, const SubscribeLink&)>& callback) {
    // The callback's link carries only the kind; both of its link texts stay empty.
    SubscribeLink link;
    link.subscribeType = subscribeType;
    // A link the platform refused (or could not open) is not reported as opened.
    const bool sent = Engine::Application::OpenURL(url);
    if (callback) callback(sent, link);
}

void SubscribeManager::SetInactiveLink(const SubscribeLink& link) {
    // The preference belongs to the kind, so marking one link removes every link of that kind from
    // the available list.
    const std::string key = PreferenceKey(link.subscribeType);
    if (!CustomPlayerPrefs::GetBool(key, false)) CustomPlayerPrefs::SetBool(key, true);
    GenerateSubscribeLinks();
}

void SubscribeManager::GenerateSubscribeLinks() {
    availableLinks.clear();
    for (const SubscribeLink& link : links)
        if (!CustomPlayerPrefs::GetBool(PreferenceKey(link.subscribeType), false)) availableLinks.push_back(link);
    isAvailable = !availableLinks.empty();
}
