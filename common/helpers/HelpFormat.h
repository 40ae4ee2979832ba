// Help's formatting and parsing family: money with dotted thousands, versions, tolerant
// number parses, and the minimum touch area of a button.
#pragma once

#include <string>
#include <string_view>

#include "common/helpers/HelpVersion.h"
#include "engine/math/Vector2.h"

namespace Help {

// The number format of FormatMoney: digits grouped by three with "."; the rest neutral.
struct MoneyNumberFormat {
    std::string NumberGroupSeparator = ".";
    int NumberGroupSize = 3;
    std::string NegativeSign = "-";
};

// The smallest touch area of a button, in layout units.
inline const Engine::Vector2 TouchAreaMinSize{90.0f, 90.0f};

// The format FormatMoney writes with; made on first use.
const MoneyNumberFormat& MoneyFormat();

// Below 10,000,000: the amount with dotted thousands (1.234.567); from there on the whole
// millions followed by "KK" (12KK, 1.000KK). Negative amounts keep a plain minus sign.
std::string FormatMoney(int money);
// Two to four non-negative numbers separated by '.'. Throws std::invalid_argument for any
// other text, std::out_of_range for a number beyond 32 bits.
Version ToVersion(std::string_view v);
// StringExt::ParseFloat and StringExt::ParseInt.
float ParseFloat(std::string_view str, float defaultValue = 0);
int ParseInt(std::string_view str, int defaultValue = 0);

} // namespace Help
