// Pairing native JSON replies with pending requests: a reply hands back its request once,
// replies without a pending id leave the map alone, and duplicates are refused.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/json/JsonNode.h"
#include "storage/json/NativeRequestsDispatcher.h"

namespace {

using Cairn::NativeRequest;
using Cairn::NativeRequestsDispatcher;

// These tests cover the dispatcher that keeps pending requests by id until a native reply claims
// them. Add stores a request, ParseJsonResponse reads requestId from the reply and takes the
// matching request out, and Remove and Clear drop requests without a reply. Both output arguments
// are written on failure too: the request becomes null, while the node stays available if the text
// gave one. The text in ShareRequest tells requests with equal ids apart.
struct ShareRequest : NativeRequest {
    ShareRequest(int id, std::string what) : NativeRequest(id), What(std::move(what)) {}
    std::string What;
};

TEST(NativeRequestsDispatcher, Reply_HandsBackItsRequestOnce) {
    NativeRequestsDispatcher<ShareRequest> dispatcher;
    auto seven = std::make_shared<ShareRequest>(7, "seven");
    dispatcher.Add(seven);
    dispatcher.Add(std::make_shared<ShareRequest>(8, "eight"));

    Cairn::Json::JsonNodePtr json;
    std::shared_ptr<ShareRequest> req;
    ASSERT_TRUE(dispatcher.ParseJsonResponse(R"({"requestId": 7, "result": 1})", json, req));
    EXPECT_EQ(req, seven);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->OptInt32("result", -1), 1);

    // The first reply already took request 7 out. req still holds it from the call above, so the
    // null below shows that a failed parse overwrites the argument.
    EXPECT_FALSE(dispatcher.ParseJsonResponse(R"({"requestId": 7})", json, req));
    EXPECT_EQ(req, nullptr);
    EXPECT_NE(json, nullptr);
    EXPECT_TRUE(dispatcher.Remove(8)) << "the other request stays pending";
}

TEST(NativeRequestsDispatcher, RepliesWithoutAPendingId_AnswerFalseAndKeepThePendingRequests) {
    struct Case {
        const char* reply;
        bool hasJson;
    };
    // An empty reply and the literal null give no node. "[7]" does give one, but an array has no
    // requestId to match.
    const std::vector<Case> cases = {
        {R"({"requestId": -1})", true}, {"{}", true}, {R"({"requestId": 9})", true},
        {R"({"other": 7})", true},      {"", false},  {"null", false}, {"[7]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        NativeRequestsDispatcher<NativeRequest> dispatcher;
        dispatcher.Add(std::make_shared<NativeRequest>(7));
        // Both outputs start non-null, so a null afterwards can only come from the call.
        Cairn::Json::JsonNodePtr json = Cairn::Json::JsonNode::ParseJsonString("{}");
        auto req = std::make_shared<NativeRequest>(1);

        EXPECT_FALSE(dispatcher.ParseJsonResponse(c.reply, json, req));
        EXPECT_EQ(req, nullptr);
        EXPECT_EQ(json != nullptr, c.hasJson);
        EXPECT_TRUE(dispatcher.Remove(7)) << "request 7 must still be pending";
    }
}

TEST(NativeRequestsDispatcher, AddAndRemove_FollowTheRequestIds) {
    NativeRequestsDispatcher<ShareRequest> dispatcher;
    auto first = std::make_shared<ShareRequest>(3, "first");
    dispatcher.Add(first);
    // A null request is ignored: no exception, and nothing to remove later.
    dispatcher.Add(nullptr);
    EXPECT_THROW(dispatcher.Add(std::make_shared<ShareRequest>(3, "second")), std::invalid_argument);

    Cairn::Json::JsonNodePtr json;
    std::shared_ptr<ShareRequest> req;
    ASSERT_TRUE(dispatcher.ParseJsonResponse(R"({"requestId": 3})", json, req));
    EXPECT_EQ(req->What, "first") << "a duplicate keeps the first request";

    // The reply above took id 3 out, so the same request can be added again without counting as a
    // duplicate.
    dispatcher.Add(first);
    EXPECT_FALSE(dispatcher.Remove(std::shared_ptr<ShareRequest>()));
    EXPECT_FALSE(dispatcher.Remove(std::make_shared<ShareRequest>(4, "never added")));
    // Removal by request goes by id, not by pointer: another object with id 3 removes the pending
    // one, and the next call finds nothing left.
    EXPECT_TRUE(dispatcher.Remove(std::make_shared<ShareRequest>(3, "same id, other object")));
    EXPECT_FALSE(dispatcher.Remove(3));

    dispatcher.Add(std::make_shared<ShareRequest>(5, "a"));
    dispatcher.Add(std::make_shared<ShareRequest>(6, "b"));
    dispatcher.Clear();
    EXPECT_FALSE(dispatcher.Remove(5));
    EXPECT_FALSE(dispatcher.Remove(6));
}

} // namespace
