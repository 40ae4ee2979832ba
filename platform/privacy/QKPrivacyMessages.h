// The consent server's message records and the readers of its replies: request bodies are
// compact JSON objects with their members in a fixed order; replies are read strictly, and
// anything garbled reads as none, so that a reply nobody can check never changes the
// player's state. Also the two texts made from server values: the user id as one path
// segment and the signed terms address.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace QKPrivacyMessages {

// The longest token the terms address takes; a longer reply is refused.
inline constexpr std::size_t MAX_TOKEN_LENGTH = 2048;
// The longest user id the client keeps or sends.
inline constexpr std::size_t MAX_USER_ID_LENGTH = 256;

// The agreement's body.
struct AcceptMessage {
    std::string appId;
    std::string idfa;
    std::string idfv;
    std::string osType;
    bool targeting = true;
    // {"appId":..,"idfa":..,"idfv":..,"osType":..,"targeting":true|false}
    std::string ToJson() const;
};

// The identifier update's body.
struct AddIDFAMessage {
    std::string appId;
    std::string idfa;
    std::string userId;
    // {"appId":..,"idfa":..,"userId":..}
    std::string ToJson() const;
};

// The instance-id update's body.
struct AddFirebaseIdMessage {
    std::string firebaseId;
    std::string userId;
    // {"firebaseId":..,"userId":..}
    std::string ToJson() const;
};

// What a state reply says.
struct CheckUserStateResponseMessage {
    // None unless the reply's "targeting" is a JSON boolean.
    std::optional<bool> targeting;
    std::string userStatus;
};

// The user id of an agreement reply: its "id" when the body is a JSON object whose "id" is
// a string usable as a user id (IsUsableUserId); none otherwise.
std::optional<std::string> ReadAcceptResponseId(std::string_view body);

// A state reply: a JSON object whose "userStatus" is a non-empty string; none otherwise
// (missing, null or non-string status, a body that is not a JSON object).
std::optional<CheckUserStateResponseMessage> ReadCheckUserStateResponse(std::string_view body);

// A token reply: the body without leading and trailing white space, percent-encoded for a
// query value; none when that is empty or longer than MAX_TOKEN_LENGTH before encoding.
std::optional<std::string> ReadToken(std::string_view body);

// Whether `id` may name a user on the server: not empty, not "." or "..", no longer than
// MAX_USER_ID_LENGTH and without control characters.
bool IsUsableUserId(std::string_view id);

// "/user/{id}"-style path segment: `id` percent-encoded so that it stays one segment
// (everything but ALPHA, DIGIT and "-._~" is escaped); none when IsUsableUserId refuses it.
std::optional<std::string> UserPathSegment(std::string_view id);

// Every byte but the unreserved ones (ALPHA, DIGIT, "-._~") as %XX.
std::string PercentEncode(std::string_view text);

// The terms page signed with an encoded token: "token=<token>" joined to the page's query
// with '?' or, when it has one already, '&', with "&dev=true" after it in a development
// build; a fragment of the page stays at the end.
std::string SignedTermsAddress(std::string_view termsUri, std::string_view encodedToken, bool developmentBuild);

} // namespace QKPrivacyMessages
