// Locale names are parsed by hand rather than through setlocale: the game must not change
// the process locale (number formatting in the JSON writers depends on "C"), and a name whose
// locale is not installed still says which language the player speaks.
#include "engine/app/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace Engine {

namespace {

// A language code and the language it names.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the retired ones still found in old systems) of every language the
// enumeration names. Chinese is decided separately, by region or script.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},      {"zh", SystemLanguage::Chinese},
};

// The pieces of "language[_territory][.codeset][@modifier]"; '-' is accepted as a separator
// too, so BCP 47 tags such as "zh-Hant-TW" read the same way.
struct LocaleParts {
    std::string language; // lower case; empty when the name has no valid language subtag
    std::string rest;     // territory and script subtags, before any codeset or modifier
};

LocaleParts Split(std::string_view locale) {
    LocaleParts parts;
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("POSIX.")) {
        parts.language = "en";
        return parts;
    }
    std::size_t end = locale.find_first_of("_-.@");
    std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3) return parts;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return parts;
        parts.language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')) {
        std::string_view rest = locale.substr(end + 1);
        parts.rest = std::string(rest.substr(0, rest.find_first_of(".@")));
    }
    return parts;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

SystemLanguage ChineseVariant(std::string_view rest) {
    while (!rest.empty()) {
        std::size_t cut = rest.find_first_of("_-");
        std::string_view subtag = rest.substr(0, cut);
        if (EqualsIgnoreCase(subtag, "Hant") || EqualsIgnoreCase(subtag, "TW") || EqualsIgnoreCase(subtag, "HK") ||
            EqualsIgnoreCase(subtag, "MO"))
            return SystemLanguage::ChineseTraditional;
        if (EqualsIgnoreCase(subtag, "Hans")) return SystemLanguage::ChineseSimplified;
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return SystemLanguage::ChineseSimplified;
}

} // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    LocaleParts parts = Split(locale);
    if (parts.language.empty()) return SystemLanguage::Unknown;
    for (const LanguageCode& entry : kCodes) {
        if (entry.code != parts.language) continue;
        if (entry.language == SystemLanguage::Chinese) return ChineseVariant(parts.rest);
        return entry.language;
    }
    return SystemLanguage::Unknown;
}

std::string LanguageCodeFromLocale(std::string_view locale) {
    std::string code = Split(locale).language;
    // The retired codes some older systems still report.
    if (code == "iw") return "he";
    if (code == "in") return "id";
    return code;
}

std::string CurrentLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

} // namespace Engine
