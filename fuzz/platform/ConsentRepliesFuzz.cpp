// Fuzz target for the consent server's reply readers. The whole input is read as an
// agreement reply, a state reply and a token reply (any text, no crash), and as a user id:
// an id that is read or accepted is always one safe path segment, a token is bounded and
// encoded, and a state is only ever read with a non-empty status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/privacy/QKPrivacyMessages.h"

namespace {

using namespace QKPrivacyMessages;

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Only unreserved bytes and well-formed %XX escapes.
void CheckEncoded(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUnreserved(text[i])) continue;
        if (text[i] != '%' || i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) std::abort();
        i += 2;
    }
}

void CheckSegment(std::string_view id) {
    const std::optional<std::string> segment = UserPathSegment(id);
    if (segment.has_value() != IsUsableUserId(id)) std::abort();
    if (!segment) return;
    CheckEncoded(*segment);
    if (*segment == "." || *segment == ".." || segment->find('/') != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const std::optional<std::string> id = ReadAcceptResponseId(input)) {
        if (!IsUsableUserId(*id)) std::abort();
        CheckSegment(*id);
    }
    if (const std::optional<CheckUserStateResponseMessage> state = ReadCheckUserStateResponse(input)) {
        if (state->userStatus.empty()) std::abort();
    }
    if (const std::optional<std::string> token = ReadToken(input)) {
        if (token->empty() || token->size() > 3 * MAX_TOKEN_LENGTH) std::abort();
        CheckEncoded(*token);
        const std::string address = SignedTermsAddress("https://terms.test/page?x=1", *token, true);
        if (address.find("&token=" + *token + "&dev=true") == std::string::npos) std::abort();
    }
    CheckSegment(input);
    return 0;
}
