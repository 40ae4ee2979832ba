/*
 * Keeps a date and its text in step around serialization: the text is rewritten from the date
 * before, and the date is parsed back from the text after.
 */
#include "storage/serialization/UDateTime.h"

#include <string_view>

namespace Cairn {

void UDateTime::OnBeforeSerialize() { _dateTime = dateTime.ToString(); }

void UDateTime::OnAfterDeserialize() {
    constexpr std::string_view FORMATS[] = {
        "MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "o", "yyyy'-'MM'-'dd'T'HH':'mm':'ss",
        "yyyy'-'MM'-'dd HH':'mm':'ss", "yyyy'-'MM'-'dd",
    };
    std::string_view text = _dateTime;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The first format that fits wins, and the slashed ones put the month before the day, so
    // "3/4/2024" is the 4th of March.
    for (std::string_view format : FORMATS) {
        if (auto parsed = Engine::DateTime::ParseExact(text, format)) {
            dateTime = *parsed;
            return;
        }
    }
    dateTime = Engine::DateTime::MinValue();
}

} // namespace Cairn
