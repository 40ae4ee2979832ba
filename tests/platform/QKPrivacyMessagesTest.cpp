// The consent server's records and reply readers: bodies are compact JSON with their members
// in order; a reply is believed only when it has the exact shape the flow needs; user ids stay
// one path segment; the terms token is trimmed, bounded and encoded into the page's query.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/privacy/QKPrivacyMessages.h"

namespace {

using namespace QKPrivacyMessages;

// The whole text is compared, so moving a member, adding a space or dropping an empty one fails
// here: an empty idfa is still sent as "" and a false targeting is still written. A quote gains a
// backslash and a newline becomes the two characters \n, while the slash in user/1 stays as it is.
TEST(QKPrivacyMessages, Bodies_AreCompactJson_WithTheirMembersInOrder_AndEscapedStrings) {
    const AcceptMessage accept{"app-1", "", "0123abcd", "ANDROID", false};
    EXPECT_EQ(accept.ToJson(), R"({"appId":"app-1","idfa":"","idfv":"0123abcd","osType":"ANDROID","targeting":false})");
    const AddIDFAMessage idfa{"app-1", "ad \"id\"\n", "user/1"};
    EXPECT_EQ(idfa.ToJson(), R"({"appId":"app-1","idfa":"ad \"id\"\n","userId":"user/1"})");
    const AddFirebaseIdMessage firebase{"fid", "u1"};
    EXPECT_EQ(firebase.ToJson(), R"({"firebaseId":"fid","userId":"u1"})");
}

// One reply and what must be read from it. When read is false, status and targeting are only
// placeholders, since the loop leaves the row before comparing them.
struct StateCase {
    const char* body;
    bool read;
    const char* status;
    std::optional<bool> targeting;
};

TEST(QKPrivacyMessages, StateReply_IsReadOnlyWithANonEmptyStringStatus_AndABooleanTargeting) {
    // The two members are judged apart. A missing, null, empty or numeric userStatus rejects the
    // whole reply, but a targeting of "false", 0 or null only leaves that field unset, so a wrong
    // type is never taken for a refusal or a consent. The first two rows swap the members, so
    // their order does not matter when reading.
    const StateCase cases[] = {
        {R"({"targeting":false,"userStatus":"ACTIVE"})", true, "ACTIVE", false},
        {R"({"userStatus":"DELETED","targeting":true})", true, "DELETED", true},
        {R"({"userStatus":"ACTIVE","targeting":"false"})", true, "ACTIVE", std::nullopt},
        {R"({"userStatus":"ACTIVE","targeting":0})", true, "ACTIVE", std::nullopt},
        {R"({"userStatus":"ACTIVE","targeting":null})", true, "ACTIVE", std::nullopt},
        {R"({"targeting":false})", false, "", std::nullopt},
        {R"({"targeting":false,"userStatus":null})", false, "", std::nullopt},
        {R"({"userStatus":""})", false, "", std::nullopt},
        {R"({"userStatus":5})", false, "", std::nullopt},
        {R"(["ACTIVE"])", false, "", std::nullopt},
        {R"({"userStatus":"ACT)", false, "", std::nullopt},
        {"", false, "", std::nullopt},
        {"<html>502</html>", false, "", std::nullopt},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.body);
        const auto state = ReadCheckUserStateResponse(c.body);
        ASSERT_EQ(state.has_value(), c.read);
        if (!state) continue;
        EXPECT_EQ(state->userStatus, c.status);
        EXPECT_EQ(state->targeting, c.targeting);
    }
}

TEST(QKPrivacyMessages, AgreementReply_GivesItsIdOnlyWhenItIsAUsableString) {
    EXPECT_EQ(ReadAcceptResponseId(R"({"appId":"a","id":"u-42","idfv":"v","status":"OK","targeting":true})"), "u-42");
    for (const char* body : {R"({"id":""})", R"({"id":null})", R"({"id":42})", R"({"status":"OK"})", R"({"id":".."})",
                             R"({"id":"a\u0000b"})", "not json", "[]"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ReadAcceptResponseId(body), std::nullopt);
    }
}

TEST(QKPrivacyMessages, UserIds_AreOnePercentEncodedSegment_AndUnsafeOnesAreRefused) {
    // Letters, digits and - _ . ~ pass unchanged; other bytes are encoded one by one, so the two
    // bytes of é give %C3%A9. A percent sign becomes %25, which keeps it from being read as an
    // escape. Three dots are an ordinary name, unlike "." and "..".
    const std::pair<const char*, const char*> encoded[] = {
        {"u-42_x.y~z", "u-42_x.y~z"},
        {"../admin", "..%2Fadmin"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"a b%", "a%20b%25"},
        {"\xC3\xA9", "%C3%A9"},
        {"...", "..."},
    };
    for (const auto& [id, segment] : encoded) {
        SCOPED_TRACE(id);
        EXPECT_EQ(UserPathSegment(id), std::string(segment));
    }
    // The NUL case needs its explicit length of 3: built from the literal alone, the string would
    // stop at "a" and be a valid id.
    for (const std::string& id : {std::string(), std::string("."), std::string(".."), std::string("a\nb"),
                                 std::string("a\x7F"), std::string("a\0b", 3), std::string(MAX_USER_ID_LENGTH + 1, 'u')}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(UserPathSegment(id), std::nullopt);
    }
}

TEST(QKPrivacyMessages, Token_IsTrimmedBoundedAndEncoded) {
    EXPECT_EQ(ReadToken("  abc123\r\n"), "abc123");
    // Left raw, the & would end the token's value in the query and start another parameter.
    EXPECT_EQ(ReadToken("a&b=c d"), "a%26b%3Dc%20d");
    // The limit is inclusive: exactly MAX_TOKEN_LENGTH characters pass and one more is refused,
    // not cut short.
    EXPECT_EQ(ReadToken(std::string(MAX_TOKEN_LENGTH, 't')), std::string(MAX_TOKEN_LENGTH, 't'));
    EXPECT_EQ(ReadToken(std::string(MAX_TOKEN_LENGTH + 1, 't')), std::nullopt);
    EXPECT_EQ(ReadToken(" \n\t "), std::nullopt);
    EXPECT_EQ(ReadToken(""), std::nullopt);
}

TEST(QKPrivacyMessages, SignedTermsAddress_JoinsTheTokenToThePagesQuery) {
    struct Case {
        const char* page;
        bool dev;
        const char* expected;
    };
    // The token is joined with ? when the page has no query and with & when it has one. The dev
    // flag follows the token, and a fragment stays last, because anything placed after # would not
    // be part of the query.
    const Case cases[] = {
        {"https://t.example/terms", false, "https://t.example/terms?token=T1"},
        {"https://t.example/terms", true, "https://t.example/terms?token=T1&dev=true"},
        {"https://t.example/terms?lang=en", false, "https://t.example/terms?lang=en&token=T1"},
        {"https://t.example/terms#privacy", true, "https://t.example/terms?token=T1&dev=true#privacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(SignedTermsAddress(c.page, "T1", c.dev), c.expected);
    }
}

} // namespace
