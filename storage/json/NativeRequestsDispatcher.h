// Pairs asynchronous JSON replies of the platform's native side with the requests waiting for
// them, by the request number each reply carries in its "requestId" member.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "storage/json/JsonNode.h"

namespace Cairn {

// A request sent to the native side; subclasses carry what its answer needs.
class NativeRequest {
public:
    explicit NativeRequest(std::int32_t reqId) : RequestId(reqId) {}
    virtual ~NativeRequest() = default;

    std::int32_t RequestId;
};

// The pending requests by id. No lock: used from one thread at a time.
template <class T>
    requires std::is_base_of_v<NativeRequest, T>
class NativeRequestsDispatcher {
public:
    using RequestPtr = std::shared_ptr<T>;

    // Enters `req` under its id; a null request is ignored. An id already entered is a
    // programming error: throws std::invalid_argument and keeps the first request.
    void Add(RequestPtr req) {
        if (!req) return;
        const std::int32_t id = req->RequestId;
        if (!_requests.emplace(id, std::move(req)).second)
            throw std::invalid_argument("NativeRequestsDispatcher: request " + std::to_string(id) + " is already pending");
    }

    // True when the id was entered.
    bool Remove(std::int32_t reqId) { return _requests.erase(reqId) > 0; }
    // Removes whatever is entered under the request's id; false for a null request or an id
    // that is not entered.
    bool Remove(const RequestPtr& req) { return req && Remove(req->RequestId); }

    void Clear() { _requests.clear(); }

    // Reads one reply. `json` gets the reply's tree (null for an empty or valueless text) and
    // `req` the request it answers, which leaves the map: a reply is consumed once. False
    // without a pending request for the reply's "requestId" (missing or negative included);
    // the pending requests are then untouched. A text the JSON reader rejects fails as the
    // reader does.
    bool ParseJsonResponse(std::string_view msg, Json::JsonNodePtr& json, RequestPtr& req) {
        json = nullptr;
        req = nullptr;
        if (msg.empty()) return false;
        json = Json::JsonNode::ParseJsonString(msg);
        if (!json) return false;
        const std::int32_t id = json->OptInt32("requestId", -1);
        if (id < 0) return false;
        auto found = _requests.find(id);
        if (found == _requests.end()) return false;
        req = std::move(found->second);
        _requests.erase(found);
        return true;
    }

private:
    std::unordered_map<std::int32_t, RequestPtr> _requests;
};

} // namespace Cairn
