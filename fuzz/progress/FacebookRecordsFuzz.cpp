// Fuzz target for the Facebook wrapper's profile and friends handlers: any text the Java side
// may send. Neither handler throws; a text the JSON reader rejects (or one that is not an
// object, or friends whose "data" is not an array of objects) leaves the cached record as it
// was; an empty text changes nothing; a text it takes gives a profile whose members are the
// object's string members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "progress/attribution/QKFacebookManager.h"
#include "storage/json/JsonArray.h"
#include "storage/json/JsonNode.h"
#include "storage/json/JsonObject.h"

namespace {

using Cairn::Json::JsonNode;
using Cairn::Json::JsonNodePtr;
using Cairn::Json::JsonNodeType;
using Cairn::Json::JsonObject;
using Profile = QKFacebookManager::UserProfile;

// The text read by the JSON reader as an object; null when it throws or gives something else.
JsonNodePtr ReadObject(const std::string& text) {
    try {
        JsonNodePtr node = JsonNode::ParseJsonString(text);
        return node && node->AsObject() ? node : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Every string member of `object` under a profile name holds the same text in `profile`.
bool StringMembersMatch(const JsonObject& object, const Profile& profile) {
    const std::pair<const char*, const std::string*> members[] = {
        {"id", &profile.id},         {"cover", &profile.cover},       {"name", &profile.name},
        {"first_name", &profile.first_name}, {"last_name", &profile.last_name}, {"age_range", &profile.age_range},
        {"link", &profile.link},     {"gender", &profile.gender},     {"locale", &profile.locale},
        {"picture", &profile.picture}, {"timezone", &profile.timezone}, {"updated_time", &profile.updated_time},
        {"verified", &profile.verified},
    };
    for (const auto& [key, value] : members) {
        const JsonNodePtr* slot = object.GetCollection().Find(key);
        if (!slot || !*slot) {
            if (!value->empty()) return false;
            continue;
        }
        const JsonNodeType type = (*slot)->NodeType();
        if ((type == JsonNodeType::Object || type == JsonNodeType::Array) && !value->empty()) return false;
        if (type == JsonNodeType::String && (*slot)->ToString(std::string_view()) != *value) return false;
    }
    return true;
}

// Whether the friends handler must take the text: an object whose "data" is missing, null or
// an array of objects.
bool FriendsTaken(const JsonNodePtr& root) {
    if (!root) return false;
    const JsonNodePtr* data = root->AsObject()->GetCollection().Find("data");
    if (!data || !*data) return true;
    if ((*data)->NodeType() != JsonNodeType::Array) return false;
    for (const JsonNodePtr& element : (*data)->ToArray())
        if (!element || !element->AsObject()) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A rejected text is logged in development builds only; keep the run quiet.
    Engine::Debug::SetDebugBuild(false);
    const std::string text(reinterpret_cast<const char*>(data), size);

    QKFacebookManager::CurrentUserProfile(R"({"id": "seed", "name": "Seed"})");
    QKFacebookManager::CurrentUserFriends(R"({"data": [{"id": "friend"}]})");
    const std::optional<Profile> profileBefore = QKFacebookManager::CachedUserProfile();
    const std::optional<QKFacebookManager::UserFriends> friendsBefore = QKFacebookManager::CachedUserFriends();
    if (!profileBefore || !friendsBefore) std::abort();

    try {
        QKFacebookManager::CurrentUserProfile(text);
        QKFacebookManager::CurrentUserFriends(text);
    } catch (...) {
        std::abort();
    }

    const JsonNodePtr root = text.empty() ? nullptr : ReadObject(text);
    const std::optional<Profile>& profile = QKFacebookManager::CachedUserProfile();
    const std::optional<QKFacebookManager::UserFriends>& friends = QKFacebookManager::CachedUserFriends();
    if (!profile || !friends) std::abort();
    if (!root) {
        if (profile != profileBefore) std::abort();
    } else if (!StringMembersMatch(*root->AsObject(), *profile)) {
        std::abort();
    }
    if (!FriendsTaken(root)) {
        if (friends != friendsBefore) std::abort();
    } else {
        const JsonNodePtr* list = root->AsObject()->GetCollection().Find("data");
        const std::size_t count = list && *list ? (*list)->ToArray().GetCollection().size() : 0;
        if (friends->data.size() != count) std::abort();
        for (std::size_t i = 0; i < count; ++i)
            if (!StringMembersMatch(*(*list)->ToArray().GetCollection()[i]->AsObject(), friends->data[i])) std::abort();
    }
    return 0;
}
