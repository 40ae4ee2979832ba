// TimeSpanExtension: the clock texts of a time span: hours, minutes and seconds with two
// digits each, minutes counted past the hour for timers, and hours counted past the day.
#pragma once

#include <string>

#include "engine/time/DateTime.h"

// Static formats of Engine::TimeSpan; "parts" are its days, hours, minutes and seconds.
class TimeSpanExtension {
public:
    // "00:00:00" for a span not above zero; else hours:minutes:seconds (days not shown).
    static std::string ToHHMMSS(const Engine::TimeSpan& span);
    // "00:00" for a span not above zero; else hours:minutes.
    static std::string ToHHMM(const Engine::TimeSpan& span);
    // "00:00" for a span not above zero; else minutes:seconds.
    static std::string ToMMSS(const Engine::TimeSpan& span);
    // (hours * 60 + minutes):seconds, for any span; a negative part keeps its minus sign.
    static std::string ToTimerString(const Engine::TimeSpan& span);
    // (days * 24 + hours, not padded):minutes:seconds.
    static std::string ToShortTimeString(const Engine::TimeSpan& span);
};
