/*
 * Forwards text lookups to a replaceable function shared by the whole process.
 */
#include "common/StringExtensions.h"

#include <utility>

namespace {
StringExtensions::Localizer& TheLocalizer() {
    // Created on first use, so it is ready even for a call made during static initialisation.
    static StringExtensions::Localizer localizer;
    return localizer;
}
} // namespace

std::string StringExtensions::Localize(const std::string& key) {
    const Localizer& localizer = TheLocalizer();
    // Until a localizer is set, the result is an empty string, not the key.
    return localizer ? localizer(key) : std::string();
}

void StringExtensions::SetLocalizer(Localizer localizer) { TheLocalizer() = std::move(localizer); }
