/*
 * Formats the parts of a time span as clock texts; the methods differ in which larger parts they
 * drop or fold into the first number.
 */
#include "common/extensions/TimeSpanExtension.h"

#include "engine/core/Format.h"

std::string TimeSpanExtension::ToHHMMSS(const Engine::TimeSpan& span) {
    // A span of half a second passes this test and still reads "00:00:00".
    if (!(span.TotalSeconds() > 0)) return "00:00:00";
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToHHMM(const Engine::TimeSpan& span) {
    if (!(span.TotalSeconds() > 0)) return "00:00";
    return Engine::Format("{0:D2}:{1:D2}", span.Hours(), span.Minutes());
}

// Hours are dropped: 1 h 2 min 3 s gives "02:03".
std::string TimeSpanExtension::ToMMSS(const Engine::TimeSpan& span) {
    if (!(span.TotalSeconds() > 0)) return "00:00";
    return Engine::Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToTimerString(const Engine::TimeSpan& span) {
    // The same 1 h 2 min 3 s gives "62:03" here; days are left out.
    return Engine::Format("{0:D2}:{1:D2}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(const Engine::TimeSpan& span) {
    // In 64 bits: days * 24 of the longest span does not fit an int.
    const long long hours = static_cast<long long>(span.Days()) * 24 + span.Hours();
    // 2 days and 3 hours make 51 hours.
    return Engine::Format("{0}:{1:D2}:{2:D2}", hours, span.Minutes(), span.Seconds());
}
