// The language the player's system runs in, read from the POSIX locale variables on the
// desktop: an enumeration of the languages the game knows and the ISO 639-1 code beside it.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A system language; the numbering follows the original engine's, so stored values agree.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// The language of a POSIX locale name such as "pt_BR.UTF-8", "zh_TW", "sr@latin" or "C".
// "C" and "POSIX" read as English (their messages are English); Chinese is split into
// Simplified and Traditional by region (TW, HK, MO) or script ("Hant"); anything not
// recognised, the empty name included, is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The lower-case ISO 639-1 code of a POSIX locale name: "pt_BR.UTF-8" gives "pt", "C" gives
// "en". Empty when the name holds no two- or three-letter language subtag.
std::string LanguageCodeFromLocale(std::string_view locale);

// The locale name that decides the messages language: LC_ALL, then LC_MESSAGES, then LANG;
// the first that is set and not empty. Empty when none is.
std::string CurrentLocaleName();

} // namespace Engine
