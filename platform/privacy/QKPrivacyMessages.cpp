/*
 * Turns the consent updates into JSON bodies, reads the server's replies and builds the signed
 * terms address, with no state kept between calls. The readers answer none for a reply they cannot
 * use instead of throwing. One id rule serves both directions: an id that could not later stand in
 * a request path is already refused when the accept reply is read. A token leaves its reader
 * percent-encoded and is put into the address as it is, so it must not be encoded again.
 */
#include "platform/privacy/QKPrivacyMessages.h"

#include <nlohmann/json.hpp>

namespace QKPrivacyMessages {

namespace {

using Ordered = nlohmann::ordered_json;

// Compact, and text that is not valid UTF-8 is replaced rather than thrown on.
std::string Dump(const Ordered& object) { return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The body as a JSON object; none for anything else or for text that does not parse.
std::optional<nlohmann::json> ReadObject(std::string_view body) {
    // The final false turns parse exceptions off, so broken text comes back as a discarded value
    // that has to be tested before use.
    nlohmann::json value = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

// The ordered type keeps insertion order, so the fields go out in the order assigned here.
std::string AcceptMessage::ToJson() const {
    Ordered object = Ordered::object();
    object["appId"] = appId;
    object["idfa"] = idfa;
    object["idfv"] = idfv;
    object["osType"] = osType;
    object["targeting"] = targeting;
    return Dump(object);
}

std::string AddIDFAMessage::ToJson() const {
    Ordered object = Ordered::object();
    object["appId"] = appId;
    object["idfa"] = idfa;
    object["userId"] = userId;
    return Dump(object);
}

std::string AddFirebaseIdMessage::ToJson() const {
    Ordered object = Ordered::object();
    object["firebaseId"] = firebaseId;
    object["userId"] = userId;
    return Dump(object);
}

std::optional<std::string> ReadAcceptResponseId(std::string_view body) {
    const std::optional<nlohmann::json> object = ReadObject(body);
    if (!object) return std::nullopt;
    const auto id = object->find("id");
    // An id of another type is refused, not converted: {"id":42} gives none.
    if (id == object->end() || !id->is_string()) return std::nullopt;
    std::string text = id->get<std::string>();
    if (!IsUsableUserId(text)) return std::nullopt;
    return text;
}

std::optional<CheckUserStateResponseMessage> ReadCheckUserStateResponse(std::string_view body) {
    const std::optional<nlohmann::json> object = ReadObject(body);
    if (!object) return std::nullopt;
    const auto status = object->find("userStatus");
    if (status == object->end() || !status->is_string()) return std::nullopt;
    CheckUserStateResponseMessage message;
    message.userStatus = status->get<std::string>();
    if (message.userStatus.empty()) return std::nullopt;
    const auto targeting = object->find("targeting");
    // Targeting is optional: when it is absent or not a boolean, the reply still counts and the
    // field keeps its initial value.
    if (targeting != object->end() && targeting->is_boolean()) message.targeting = targeting->get<bool>();
    return message;
}

std::optional<std::string> ReadToken(std::string_view body) {
    std::size_t begin = 0;
    std::size_t end = body.size();
    while (begin < end && IsWhite(body[begin])) ++begin;
    while (end > begin && IsWhite(body[end - 1])) --end;
    // Only the ends are trimmed; white space inside stays and is encoded, so " a b\n" gives
    // "a%20b". The length limit applies before encoding, which can triple the size.
    const std::string_view token = body.substr(begin, end - begin);
    if (token.empty() || token.size() > MAX_TOKEN_LENGTH) return std::nullopt;
    return PercentEncode(token);
}

bool IsUsableUserId(std::string_view id) {
    // Percent-encoding leaves dots alone, so "." or ".." would act as a relative path segment and
    // change the address requested.
    if (id.empty() || id == "." || id == ".." || id.size() > MAX_USER_ID_LENGTH) return false;
    for (const char c : id) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
        // control-character test without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> UserPathSegment(std::string_view id) {
    if (!IsUsableUserId(id)) return std::nullopt;
    return PercentEncode(id);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High four bits first: '/' is 0x2F and becomes "%2F".
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0x0F]);
        }
    }
    return out;
}

std::string SignedTermsAddress(std::string_view termsUri, std::string_view encodedToken, bool developmentBuild) {
    const std::size_t hash = termsUri.find('#');
    // The token must precede the fragment, which is not sent to a server: "page?x=1#top" with
    // token "abc" becomes "page?x=1&token=abc#top". Without a '#', the page is the whole text.
    const std::string_view page = termsUri.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : termsUri.substr(hash);
    std::string out(page);
    out += page.find('?') == std::string_view::npos ? '?' : '&';
    out += "token=";
    out += encodedToken;
    if (developmentBuild) out += "&dev=true";
    out += fragment;
    return out;
}

} // namespace QKPrivacyMessages
