// The social follow links: opens the game's social page for an artwork that is unlocked by
// following or liking it, and keeps the list of kinds of link the player has not opened yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"

// The kind of a social link.
enum class SubscribeType : int { None = 0, Subscribe = 1, Like = 2 };

// One social link, authored with the manager.
struct SubscribeLink {
    SubscribeType subscribeType = SubscribeType::None;
    std::string applicationLink;
    std::string internetLink;
};

// The manager of the social links.
class SubscribeManager : public SingletonSceneComponent<SubscribeManager> {
public:
    static constexpr const char* PREFIX_OPEN_LINK = "prefix_open_link_";

    // The preference that a link of `type` was opened: "prefix_open_link_" and the kind's name.
    static std::string PreferenceKey(SubscribeType type);

    // Whether any link is still available, as GenerateSubscribeLinks last found.
    bool IsAvailable() const { return isAvailable; }
    const std::vector<SubscribeLink>& Links() const { return links; }
    void SetLinks(std::vector<SubscribeLink> value) { links = std::move(value); }
    const std::vector<SubscribeLink>& AvailableLinks() const { return availableLinks; }

    // Hands `url` to the platform to open and answers `callback` (when set) at once with
    // whether the link went out (false when the platform refused it) and a new link of
    // `subscribeType`. Stores nothing.
    void Subscribe(SubscribeType subscribeType, const std::string& url,
                   const std::function<void(bool, const SubscribeLink&)>& callback);
    // Remembers that the link's kind was opened, then rebuilds the available links.
    void SetInactiveLink(const SubscribeLink& link);
    // The links whose kind was not opened yet, in authored order.
    void GenerateSubscribeLinks();

private:
    std::vector<SubscribeLink> links;
    std::vector<SubscribeLink> availableLinks;
    bool isAvailable = false;
};
