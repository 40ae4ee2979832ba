/*
 * Turns money and versions into text, and text into versions and numbers. FormatMoney writes
 * through GroupDigits with the shared MoneyFormat, and ToVersion splits at the dots and hands each
 * piece to ParseComponent, which rejects bad input by throwing. The two number parses instead pass
 * a default value on to StringExt.
 */
#include "common/helpers/HelpFormat.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/extensions/StringExt.h"

namespace Help {

namespace {

// `value` in the "N0" shape of `format`: digits grouped from the right.
std::string GroupDigits(std::int64_t value, const MoneyNumberFormat& format) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing: -5 becomes 4, then
    // 5.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    // A group size of zero or less means no separators, and avoids a division by zero below.
    const std::size_t group = format.NumberGroupSize > 0 ? static_cast<std::size_t>(format.NumberGroupSize) : digits.size();
    std::string out = negative ? format.NegativeSign : std::string();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to write: 1234567 gets a separator before the 2 (six left) and
        // the 5 (three left).
        if (i > 0 && (digits.size() - i) % group == 0) out += format.NumberGroupSeparator;
        out += digits[i];
    }
    return out;
}

// Spaces around a number are accepted but a sign is not, so parsed text can never produce the -1
// that marks an absent component.
int ParseComponent(std::string_view text, std::string_view whole) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) throw std::invalid_argument("Version string portion was too short or too long: '" + std::string(whole) + "'");
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw std::invalid_argument("Input string was not in a correct format: '" + std::string(whole) + "'");
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > std::numeric_limits<int>::max())
            throw std::out_of_range("Value was either too large or too small for an Int32: '" + std::string(whole) + "'");
    }
    return static_cast<int>(value);
}

} // namespace

std::string Version::ToString() const {
    // Appended piece by piece: a literal joined to a temporary trips GCC 12's -Wrestrict at -O3.
    std::string text = std::to_string(Major);
    text.append(".").append(std::to_string(Minor));
    if (Build >= 0) {
        text.append(".").append(std::to_string(Build));
        if (Revision >= 0) text.append(".").append(std::to_string(Revision));
    }
    return text;
}

const MoneyNumberFormat& MoneyFormat() {
    static const MoneyNumberFormat format;
    return format;
}

std::string FormatMoney(int money) {
    // 9999999 is written in full, 12999999 becomes 12KK with the remainder dropped. Negative
    // amounts take this branch whatever their size.
    if (money < 10'000'000) return GroupDigits(money, MoneyFormat());
    return GroupDigits(money / 1'000'000, MoneyFormat()) + "KK";
}

Version ToVersion(std::string_view v) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = v.find('.', start);
        // Empty pieces are kept, so "1..2" reaches ParseComponent with an empty text and is
        // rejected.
        parts.push_back(v.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw std::invalid_argument("Version string portion was too short or too long: '" + std::string(v) + "'");
    // Components not given keep their -1, which orders "1.2" below "1.2.0".
    Version version;
    version.Major = ParseComponent(parts[0], v);
    version.Minor = ParseComponent(parts[1], v);
    if (parts.size() > 2) version.Build = ParseComponent(parts[2], v);
    if (parts.size() > 3) version.Revision = ParseComponent(parts[3], v);
    return version;
}

float ParseFloat(std::string_view str, float defaultValue) { return StringExt::ParseFloat(str, defaultValue); }

int ParseInt(std::string_view str, int defaultValue) { return StringExt::ParseInt(str, defaultValue); }

} // namespace Help
