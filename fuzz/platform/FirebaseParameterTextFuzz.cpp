// Fuzz target for the Firebase parameter text. The whole input is read as a parameter text
// (any text, no crash; what reads back writes and reads back the same). Then the input, split
// at zero bytes into (type byte, key, value) triples, becomes parameters of every kind: the
// written text reads back to the same keys and value texts, in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebase/FirebaseParameterText.h"

namespace {

using QKFirebase::ParameterValue;

std::vector<std::string> Split(std::string_view input) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t zero = input.find('\0', start);
        parts.emplace_back(input.substr(start, zero == std::string_view::npos ? std::string_view::npos : zero - start));
        if (zero == std::string_view::npos) break;
        start = zero + 1;
    }
    return parts;
}

// A value of the kind the selector picks, made from the text's bytes.
ParameterValue MakeValue(char selector, const std::string& text) {
    switch (static_cast<unsigned char>(selector) % 4) {
        case 0: return text;
        case 1: {
            std::int32_t number = 0;
            std::memcpy(&number, text.data(), std::min(text.size(), sizeof number));
            return static_cast<int>(number);
        }
        case 2: {
            float real = 0.0f;
            std::memcpy(&real, text.data(), std::min(text.size(), sizeof real));
            return real;
        }
        default: return !text.empty() && (text[0] & 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const std::optional<QKFirebase::ParameterTexts> read = QKFirebase::ReadParameterText(input)) {
        QKFirebase::Parameters again;
        for (const auto& [key, value] : *read) again.emplace_back(key, value);
        if (QKFirebase::ReadParameterText(QKFirebase::WriteParameterText(again)) != read) std::abort();
    }

    const std::vector<std::string> parts = Split(input);
    QKFirebase::Parameters parameters;
    for (std::size_t i = 0; i + 2 < parts.size() && parameters.size() < 16; i += 3) {
        const char selector = parts[i].empty() ? '\0' : parts[i][0];
        parameters.emplace_back(parts[i + 1], MakeValue(selector, parts[i + 2]));
    }
    const std::string text = QKFirebase::WriteParameterText(parameters);
    const std::optional<QKFirebase::ParameterTexts> read = QKFirebase::ReadParameterText(text);
    if (!read || read->size() != parameters.size()) std::abort();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if ((*read)[i].first != parameters[i].first) std::abort();
        if ((*read)[i].second != QKFirebase::ValueText(parameters[i].second)) std::abort();
    }
    return 0;
}
